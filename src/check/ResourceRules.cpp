/*
 * Checks each resource under the resources element, then checks the ids that resources play. For
 * each element, the type keyword is looked up among the types known in the script's format. An
 * unknown type is warned about and its id recorded in context.skippedIds. A known type gets an
 * instance that is set up as the player would set it up, and its children, parameters and needed
 * files are checked. The resource is then appended to context.resources. Played ids are checked
 * only after every resource has been read, so a scene may name a resource declared after it.
 */
#include "SectionRules.h"

#include "CResource.h"
#include "CResourceFactory.h"
#include "DidYouMean.h"
#include "ElementRules.h"
#include "ResourceNeeds.h"
#include "ResourceSetUp.h"
#include "ScriptSource.h"
#include "ShaderRules.h"

#include <tinyxml.h>

namespace {

const ResourceType* findType(const std::string& keyword, ScriptFormat format) {
    for (const ResourceType& type : resourceTypes()) {
        // Returns the first type whose keyword matches exactly and that the format knows.
        // Otherwise it returns null.
        if (keyword == type.keyword && type.knownIn(format)) return &type;
    }
    return nullptr;
}

std::vector<std::string> typeKeywords(ScriptFormat format) {
    std::vector<std::string> keywords;
    for (const ResourceType& type : resourceTypes()) {
        if (type.knownIn(format)) keywords.push_back(type.keyword);
    }
    return keywords;
}

// The parameter children of a resource: attributes the player does not read, and those
// it skips for lack of a name or value.
void checkParamChildren(CheckContext& context, const TiXmlElement& element,
                        const std::vector<const TiXmlElement*>& skipped) {
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Every child element is checked for stray attributes, including the skipped ones reported
        // below.
        checkAttributes(context, *child, {"name", "value"}, "a resource parameter");
    }
    for (const TiXmlElement* child : skipped) {
        // A child skipped for lacking a name is reported as missing "name"; otherwise it is
        // reported as missing "value".
        const char* missing = attributeText(*child, "name").empty() ? "name" : "value";
        context.report.warning(positionOf(*child),
                               std::string("the parameter has no \"") + missing + "\": the player skips it");
    }
}

// Where the script named a file: the last parameter that gave it that text.
SourcePosition whereNamed(const CheckedResource& resource, const std::vector<WrittenParam>& params,
                          const NeededFile& file) {
    // Searching from the back finds the last parameter that wrote this keyword and value. When
    // none did, for example when the path came from a default, the resource element's own position
    // is used.
    for (auto param = params.rbegin(); param != params.rend(); ++param) {
        if (param->name == file.keyword && param->value == file.value) return param->valuePosition;
    }
    return positionOf(*resource.element);
}

void checkFile(CheckContext& context, const CheckedResource& resource, const std::vector<WrittenParam>& params,
               const NeededFile& file) {
    const SourcePosition where = whereNamed(resource, params, file);
    const std::string named = std::string(file.what) + " \"" + file.path + "\"";
    // An empty path is reported without looking for any file.
    if (file.path.empty()) {
        context.report.warning(
            where, std::string("no ") + file.what + " is named: \"" + file.keyword + "\" is missing or empty");
        return;
    }
    // Pictures are judged by pictureProblem. Every other file is judged by its size against the
    // bytes the resource reads: a 100-byte file that the resource reads 256 bytes from is warned
    // about.
    if (file.kind == NeededFile::Kind::Picture) {
        const std::string problem = context.files.pictureProblem(file.path);
        if (!problem.empty()) {
            context.report.warning(where, named + " " + problem, context.files.didYouMeanFile(file.path));
        }
        return;
    }
    const DataFiles::Size size = context.files.fileSize(file.path);
    if (!size.problem.empty()) {
        context.report.warning(where, named + " " + size.problem, context.files.didYouMeanFile(file.path));
    } else if (size.bytes < file.bytesRead) {
        context.report.warning(where, named + " holds " + std::to_string(size.bytes) + " bytes, fewer than the " +
                                          std::to_string(file.bytesRead) + " its size reads: the rest reads as 0");
    }
}

void checkResource(CheckContext& context, const TiXmlElement& element) {
    std::vector<const TiXmlElement*> skipped;
    const ResourceElement read = readResourceElement(element, &skipped);
    const std::string& keyword = read.keyword;
    const std::string& id = read.id;
    const ResourceType* type = findType(keyword, context.scriptFormat);
    // An unknown type is only a warning. Its id goes to skippedIds so that checkPlayedIds can
    // explain why a scene's content is missing.
    if (!type) {
        const std::string text = findAttribute(element, "type")
                                     ? "unknown resource type \"" + attributeText(element, "type") + "\""
                                     : std::string("the resource has no \"type\"");
        context.report.warning(positionOfAttribute(element, "type"), text + ": the player skips it",
                               didYouMean(keyword, typeKeywords(context.scriptFormat)));
        context.skippedIds.push_back(id);
        return;
    }
    // This runs before the new resource is appended, so only earlier declarations are found. The
    // repeat is still checked and added.
    if (const CheckedResource* first = context.findResource(id)) {
        context.report.warning(positionOfAttribute(element, "id"),
                               "id \"" + id + "\" is declared again: effects play the resource of line " +
                                   std::to_string(positionOf(*first->element).line));
    }

    CheckedResource resource;
    resource.id = id;
    resource.keyword = keyword;
    resource.element = &element;
    resource.instance = type->create();
    checkParamChildren(context, element, skipped);
    const std::vector<WrittenParam>& params = read.params;
    resource.instance->setRenderer(&context.render);
    setUpResource(*resource.instance, read);
    if (keyword == "shader") checkShader(context, resource);

    const ParamTable& table = resource.instance->params();
    for (const WrittenParam& param : params) {
        // "type" and "id" are the element's own attributes, not parameters in the type's table.
        if (param.name == "type" || param.name == "id") continue;
        checkParameter(context, resource, param, false);
        const ParamDecl* declared = table.find(param.name);
        // choosesBlending is set for any parameter of blending kind, whether or not its value
        // names a declared mode.
        if (declared && declared->kind == ParamKind::Blending) resource.choosesBlending = true;
    }
    // The needed files are asked for after setUpResource, so they reflect the parameters the
    // script wrote.
    for (const NeededFile& file : resource.instance->needs().files) checkFile(context, resource, params, file);
    context.resources.push_back(std::move(resource));
}

// A resource another one plays by id (a scene's content) must be there when it starts.
void checkPlayedIds(CheckContext& context) {
    for (const CheckedResource& resource : context.resources) {
        for (const std::string& id : resource.instance->needs().resourceIds) {
            if (context.findResource(id)) continue;
            std::string hint = didYouMean(id, context.resourceIds());
            for (const std::string& skipped : context.skippedIds) {
                // When the id belongs to a resource skipped for its unknown type, this explanation
                // replaces the did-you-mean hint.
                if (skipped == id) hint = "the resource \"" + id + "\" has an unknown type, so the player skips it";
            }
            // Unlike the other resource problems this is an error, placed at the playing
            // resource's type attribute.
            context.report.error(
                positionOfAttribute(*resource.element, "type"),
                resource.keyword + " \"" + resource.id + "\" plays the resource \"" + id + "\", which is not declared",
                hint);
        }
    }
}

}  // namespace

void checkResources(CheckContext& context, const TiXmlElement& resources) {
    for (const TiXmlElement* element = resources.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        checkResource(context, *element);
    }
    // Runs after the loop so that context.resources holds every declared resource.
    checkPlayedIds(context);
}

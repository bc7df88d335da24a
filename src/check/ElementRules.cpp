/*
 * Holds the checks that every section of the script shares, each reporting warnings through
 * context.report. checkParameter looks a written parameter up in its resource's table. For a
 * shader, a name missing from the table goes to checkShaderUniform; for any other type it is
 * reported with a did-you-mean hint. A known parameter has its value judged by checkValue and
 * judgeRange, and a blending value is checked against the modes declared in the context.
 * checkAttributes and checkIgnoredRepeats cover attributes the player does not read and repeated
 * elements.
 */
#include "ElementRules.h"

#include "CResource.h"
#include "DidYouMean.h"
#include "ScriptSource.h"
#include "ShaderRules.h"
#include "ValueRules.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

std::vector<std::string> keywordsOf(const ParamTable& table) {
    std::vector<std::string> keywords;
    // Keywords stay in table order, so closestName breaks ties between equally near names in
    // favour of the one declared earlier.
    for (const ParamDecl& param : table) keywords.push_back(param.keyword);
    return keywords;
}

}  // namespace

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // {"a", "b", "c"} gives "a", "b" and "c", each in quotes. A single name is quoted alone,
        // and an empty list gives an empty string.
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += "\"" + names[i] + "\"";
    }
    return text;
}

void checkValue(CheckContext& context, const std::string& name, ParamKind kind, const std::string& value,
                SourcePosition where) {
    const ValueProblem problem = judgeValue(name, kind, value);
    // Value problems are only ever warnings, never errors.
    if (problem.found()) context.report.warning(where, problem.text, problem.hint);
}

void checkParameter(CheckContext& context, const CheckedResource& resource, const WrittenParam& param, bool inEffect) {
    const ParamTable& table = resource.instance->params();
    const ParamDecl* declared = table.find(param.name);
    // A shader's undeclared names are treated as uniforms and checked against its program, so they
    // get no "not a parameter" warning.
    if (!declared && resource.keyword == "shader") {
        checkShaderUniform(context, resource, param);
        return;
    }
    if (!declared) {
        context.report.warning(
            param.namePosition,
            "\"" + param.name + "\" is not a parameter of " + resource.keyword + ": the player ignores it",
            didYouMean(param.name, keywordsOf(table)));
        return;
    }
    // A modulated parameter written without a value skips the value and range checks. The blending
    // and load-time checks below still run.
    if (!(param.modulated && param.value.empty())) {
        checkValue(context, param.name, declared->kind, param.value, param.valuePosition);
        const ValueProblem outside = judgeRange(*declared, param.value);
        if (outside.found()) context.report.warning(param.valuePosition, outside.text, outside.hint);
    }
    if (declared->kind == ParamKind::Blending) checkBlendingName(context, param.value, param.valuePosition);
    // A parameter the resource reads only when it loads is flagged only when it is given inside an
    // effect.
    if (inEffect && declared->timing == ParamTiming::Load) {
        context.report.warning(
            param.namePosition,
            "\"" + param.name + "\" is read only when the resource loads: given in an effect it " + "changes nothing",
            "give it to the resource instead");
    }
}

void checkAttributes(CheckContext& context, const TiXmlElement& element, const std::vector<std::string>& known,
                     const std::string& owner) {
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        const std::string name = attribute->Name();
        // The match is case-sensitive, so "Name" is warned about, and didYouMean then suggests
        // "name" because the names differ only in case.
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string hint = didYouMean(name, known);
        // With no near name, the hint lists everything the owner reads.
        if (hint.empty()) hint = owner + " reads " + listed(known);
        context.report.warning(positionOf(*attribute),
                               "\"" + name + "\" is not an attribute of " + owner + ": the player ignores it", hint);
    }
}

void checkBlendingName(CheckContext& context, const std::string& name, SourcePosition where) {
    if (context.findBlending(name)) return;
    // With no modes declared at all there is nothing to fall back to, so the message says the
    // blend function is left as before.
    if (context.blendingModes.empty()) {
        context.report.warning(where,
                               "blending \"" + name + "\" is not declared, and no mode is: the blend function " +
                                   "is left as the effect drawn before set it",
                               "declare the mode in <globals><blendings>");
        return;
    }
    const std::vector<std::string> declared = context.blendingNames();
    std::string hint = didYouMean(name, declared);
    // When no declared name is close, the hint lists them all instead.
    if (hint.empty()) hint = "declared modes: " + listed(declared);
    context.report.warning(
        where,
        "blending \"" + name + "\" is not declared: the player uses the first mode, \"" + declared.front() + "\"",
        hint);
}

void checkIgnoredRepeats(CheckContext& context, const std::vector<const TiXmlElement*>& ignored) {
    // Each ignored repeat gets its own warning at its own position.
    for (const TiXmlElement* later : ignored) {
        context.report.warning(positionOf(*later),
                               "a second <" + later->ValueStr() + "> is ignored: the player reads only the first");
    }
}

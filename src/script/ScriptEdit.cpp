#include "ScriptEdit.h"

#include "XmlScan.h"
#include "XmlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A scanned script and the elements the plans look for in it.
class ScannedScript {
public:
    bool scan(const std::string& scriptText, std::string& problem) {
        text = &scriptText;
        if (!scanXmlElements(scriptText, elements, problem)) return false;
        if (elements.empty() || elements[0].name != "script") {
            problem = "the script has no <script> element";
            return false;
        }
        return true;
    }

    const std::string& source() const { return *text; }
    const ScannedElement& at(int index) const { return elements[static_cast<size_t>(index)]; }

    std::vector<int> childrenOf(int parent) const {
        std::vector<int> children;
        for (size_t index = 0; index < elements.size(); ++index) {
            if (elements[index].parent == parent) children.push_back(static_cast<int>(index));
        }
        return children;
    }

    int section(const std::string& name) const {
        for (const int index : childrenOf(0)) {
            if (at(index).name == name) return index;
        }
        return -1;
    }

    // The first resource of the id: the one effects find.
    int resource(const std::string& id, std::string& problem) const {
        const int resources = section("resources");
        if (resources >= 0) {
            for (const int index : childrenOf(resources)) {
                if (lowerCase(attributeValue(*text, at(index), "id")) == id) return index;
            }
        }
        problem = "the script has no resource \"" + id + "\"";
        return -1;
    }

    int effect(const EffectRef& wanted, std::string& problem) const {
        std::vector<int> playing;
        const int timeline = section("timeline");
        if (timeline >= 0) {
            for (const int index : childrenOf(timeline)) {
                if (lowerCase(attributeValue(*text, at(index), "resource")) == wanted.resourceId) {
                    playing.push_back(index);
                }
            }
        }
        // Drawing order as the loader sorts it: by layer, read as atoi reads it and kept
        // unsigned (a negative layer draws last), ties in script order.
        std::stable_sort(playing.begin(), playing.end(),
                         [this](int left, int right) { return layer(left) < layer(right); });
        if (wanted.occurrence < playing.size()) return playing[wanted.occurrence];
        problem = "the timeline has no effect " + wanted.resourceId +
                  (wanted.occurrence > 0 ? "#" + std::to_string(wanted.occurrence) : std::string());
        return -1;
    }

    // The first <param> child of the element that names `param`.
    int paramChild(int parent, const std::string& param) const {
        for (const int index : childrenOf(parent)) {
            if (attributeValue(*text, at(index), "name") == param) return index;
        }
        return -1;
    }

private:
    unsigned layer(int index) const {
        return static_cast<unsigned>(std::atoi(attributeValue(*text, at(index), "layer").c_str()));
    }

    const std::string* text = nullptr;
    std::vector<ScannedElement> elements;
};

std::string lineEnd(const std::string& text) {
    const size_t newline = text.find('\n');
    return newline != std::string::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

// The spaces and tabs that start the element's line, when nothing else stands before it there.
std::string indentOf(const std::string& text, const ScannedElement& element, bool& ownLine) {
    size_t begin = element.tagBegin;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) --begin;
    ownLine = begin == 0 || text[begin - 1] == '\n';
    return ownLine ? text.substr(begin, element.tagBegin - begin) : std::string();
}

// One level of the file's indentation, seen from the element and the one around it.
std::string indentStep(const ScannedScript& script, int index) {
    const std::string& text = script.source();
    bool ownLine = false;
    const std::string inner = indentOf(text, script.at(index), ownLine);
    const int parent = script.at(index).parent;
    if (parent >= 0) {
        const std::string outer = indentOf(text, script.at(parent), ownLine);
        if (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0)
            return inner.substr(outer.size());
    }
    return inner.find('\t') != std::string::npos ? "\t" : "  ";
}

// Just after the element's end tag (or its self-closing tag).
size_t endOf(const std::string& text, const ScannedElement& element) {
    if (element.selfClosing) return element.tagEnd;
    return text.find('>', element.contentEnd) + 1;
}

char quoteOf(const ScannedElement& element) {
    return element.attributes.empty() ? '"' : element.attributes.front().quote;
}

void setValue(const std::string& text, const ScannedAttribute& attribute, const std::string& value,
              ScriptValueEdit& edit) {
    edit.change.offset = attribute.valueBegin;
    edit.change.removed = text.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin);
    edit.change.inserted = escapeXmlValue(value, attribute.quote);
    edit.previous = decodeXmlValue(edit.change.removed);
    edit.added = false;
    edit.line = lineAt(text, attribute.valueBegin);
}

// The attribute's value set, or the attribute added after the last one.
void setAttribute(const std::string& text, const ScannedElement& element, const std::string& name,
                  const std::string& value, ScriptValueEdit& edit) {
    if (const ScannedAttribute* existing = element.attribute(name)) return setValue(text, *existing, value, edit);
    const char quote = quoteOf(element);
    edit.change.offset = element.attributes.empty() ? element.tagBegin + 1 + element.name.size()
                                                    : element.attributes.back().valueEnd + 1;
    edit.change.removed.clear();
    edit.change.inserted = " " + name + "=" + quote + escapeXmlValue(value, quote) + quote;
    edit.previous.clear();
    edit.added = true;
    edit.line = lineAt(text, edit.change.offset);
}

// A new <param> child after the element's last child, or as its first, in the indentation
// of the lines around it.
void addParamChild(const ScannedScript& script, int index, const std::string& param, const std::string& value,
                   ScriptValueEdit& edit) {
    const std::string& text = script.source();
    const ScannedElement& element = script.at(index);
    const std::string newline = lineEnd(text);
    const char quote = quoteOf(element);
    const std::string child = "<param name=" + std::string(1, quote) + escapeXmlValue(param, quote) + quote +
                              " value=" + quote + escapeXmlValue(value, quote) + quote + "/>";
    bool ownLine = false;
    const std::string outer = indentOf(text, element, ownLine);
    const std::vector<int> children = script.childrenOf(index);
    edit.previous.clear();
    edit.added = true;
    edit.change.removed.clear();
    if (!children.empty()) {
        const ScannedElement& last = script.at(children.back());
        const std::string inner = indentOf(text, last, ownLine);
        edit.change.offset = endOf(text, last);
        edit.change.inserted = (ownLine ? newline + inner : std::string(" ")) + child;
        edit.line = lineAt(text, edit.change.offset) + (ownLine ? 1 : 0);
        return;
    }
    const std::string inner = outer + indentStep(script, index);
    const std::string closing = newline + outer;
    if (element.selfClosing) {
        // "<effect ... />" opens and closes around its first child; the space before "/>" goes.
        size_t from = element.tagEnd - 2;
        while (from > element.tagBegin && (text[from - 1] == ' ' || text[from - 1] == '\t')) --from;
        edit.change.offset = from;
        edit.change.removed = text.substr(from, element.tagEnd - from);
        edit.change.inserted = ">" + newline + inner + child + closing + "</" + element.name + ">";
    } else {
        const std::string content = text.substr(element.tagEnd, element.contentEnd - element.tagEnd);
        const bool blank = content.find_first_not_of(" \t\r\n") == std::string::npos;
        edit.change.offset = blank ? element.tagEnd : element.contentEnd;
        edit.change.removed = blank ? content : std::string();
        edit.change.inserted = newline + inner + child + (blank ? closing : std::string());
    }
    edit.line = lineAt(text, element.tagEnd) + 1;
}

}  // namespace

std::string appliedChange(const std::string& text, const TextChange& change) {
    return text.substr(0, change.offset) + change.inserted + text.substr(change.offset + change.removed.size());
}

TextChange reversedChange(const TextChange& change) { return {change.offset, change.inserted, change.removed}; }

bool planResourceValue(const std::string& text, const std::string& resourceId, const std::string& param,
                       const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int resource = script.resource(resourceId, problem);
    if (resource < 0) return false;
    if (param == "id" || param == "type") {
        problem = "\"" + param + "\" names the resource: it is not a parameter to tune";
        return false;
    }
    const int child = script.paramChild(resource, param);
    if (child >= 0 && script.at(child).attribute("value")) {
        setValue(text, *script.at(child).attribute("value"), value, edit);
    } else {
        setAttribute(text, script.at(resource), param, value, edit);
    }
    return true;
}

bool planEffectParam(const std::string& text, const EffectRef& effect, const std::string& param,
                     const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    const int child = script.paramChild(element, param);
    if (child >= 0) {
        setAttribute(text, script.at(child), "value", value, edit);
    } else {
        addParamChild(script, element, param, value, edit);
    }
    return true;
}

bool planEffectAttribute(const std::string& text, const EffectRef& effect, const std::string& attribute,
                         const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    setAttribute(text, script.at(element), attribute, value, edit);
    return true;
}

bool planParamValue(const std::string& text, const EffectRef& effect, const std::string& param,
                    const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    if (script.paramChild(element, param) >= 0) return planEffectParam(text, effect, param, value, edit, problem);
    return planResourceValue(text, effect.resourceId, param, value, edit, problem);
}

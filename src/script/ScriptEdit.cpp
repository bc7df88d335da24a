/*
 * Plans edits to a script's XML text as single text changes, so the caller can apply, undo and
 * show them while the file keeps its own layout. Each plan scans the text afresh with
 * ScannedScript, finds its target (a resource by id, an effect by resource id and drawing order,
 * or a track key by time) and fills a ScriptValueEdit with the change, the value it replaces,
 * whether something was added and the line to show. New text copies the quotes, indentation and
 * line ending found around it. Several changes from one plan are sorted by offset and joined into
 * one covering change.
 */
#include "ScriptEdit.h"

#include "XmlScan.h"
#include "XmlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Lowers each byte with std::tolower under the current C locale; it is applied only to the
// script's side of id comparisons, so ids passed in must already be lower case.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A scanned script and the elements the plans look for in it.
class ScannedScript {
public:
    // Keeps only a pointer to the text, so the text must outlive this object and stay unchanged
    // while its offsets are used. The first scanned element must be <script>, since the lookups
    // below treat index 0 as the root.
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
    int size() const { return static_cast<int>(elements.size()); }
    const ScannedElement& at(int index) const { return elements[static_cast<size_t>(index)]; }

    // Children come in script order, found by a full pass over every element, so each call costs
    // one pass.
    std::vector<int> childrenOf(int parent) const {
        std::vector<int> children;
        for (size_t index = 0; index < elements.size(); ++index) {
            if (elements[index].parent == parent) children.push_back(static_cast<int>(index));
        }
        return children;
    }

    // The first direct child of <script> with that name, or -1; a later section of the same name
    // is never looked at.
    int section(const std::string& name) const {
        for (const int index : childrenOf(0)) {
            if (at(index).name == name) return index;
        }
        return -1;
    }

    // The first resource of the id: the one effects find.
    int resource(const std::string& id, std::string& problem) const {
        // Any child of <resources> counts, whatever its element name, and only the written id is
        // lowered here. Without a resources section the problem reads as for a missing id.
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
        // Every timeline child whose lower-cased resource attribute matches, gathered in script
        // order before the sort below.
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
        // Example: effects of the resource with layers 2, 0, 2 in script order sort to the layer-0
        // one, the first layer-2 one, then the second; occurrence 1 is the first layer-2 one. The
        // problem shows the occurrence only past 0, as "fx#2".
        if (wanted.occurrence < playing.size()) return playing[wanted.occurrence];
        problem = "the timeline has no effect " + wanted.resourceId +
                  (wanted.occurrence > 0 ? "#" + std::to_string(wanted.occurrence) : std::string());
        return -1;
    }

    // The first <param> child of the element that names `param`.
    int paramChild(int parent, const std::string& param) const {
        // Any child element counts, whatever its name, and the name is compared exactly, not
        // lower-cased; -1 when none matches.
        for (const int index : childrenOf(parent)) {
            if (attributeValue(*text, at(index), "name") == param) return index;
        }
        return -1;
    }

private:
    unsigned layer(int index) const {
        // Text atoi cannot read, such as "top", counts as layer 0.
        return static_cast<unsigned>(std::atoi(attributeValue(*text, at(index), "layer").c_str()));
    }

    const std::string* text = nullptr;
    std::vector<ScannedElement> elements;
};

std::string lineEnd(const std::string& text) {
    // Only the first newline is looked at: a carriage return before it makes the file CRLF, and a
    // text with no newline at all gets "\n".
    const size_t newline = text.find('\n');
    return newline != std::string::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

// The spaces and tabs that start the element's line, when nothing else stands before it there.
std::string indentOf(const std::string& text, const ScannedElement& element, bool& ownLine) {
    // Example: a tag after a newline and two spaces gives "  " with ownLine true; a tag following
    // "<a> " on its line gives an empty indent with ownLine false.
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
    // The step is the extra indent the element has over its parent, e.g. parent "  " and element "
    // " give "  "; when no such difference shows, a tab if the element's indent holds one, else
    // two spaces.
    if (parent >= 0) {
        const std::string outer = indentOf(text, script.at(parent), ownLine);
        if (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0)
            return inner.substr(outer.size());
    }
    return inner.find('\t') != std::string::npos ? "\t" : "  ";
}

// Just after the element's end tag (or its self-closing tag).
size_t endOf(const std::string& text, const ScannedElement& element) {
    // For an element with content, the first '>' found from contentEnd is taken as the end tag's.
    if (element.selfClosing) return element.tagEnd;
    return text.find('>', element.contentEnd) + 1;
}

char quoteOf(const ScannedElement& element) {
    // New attributes and elements take the quote character of the element's first attribute, or a
    // double quote when it has none.
    return element.attributes.empty() ? '"' : element.attributes.front().quote;
}

void setValue(const std::string& text, const ScannedAttribute& attribute, const std::string& value,
              ScriptValueEdit& edit) {
    // Only the text between the quotes is replaced, so name, quotes and spacing stay. The new
    // value is escaped for the attribute's own quote; removed keeps the old text as written for
    // undo, while previous holds it decoded.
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
    // An attribute already written is changed in place rather than written a second time.
    if (const ScannedAttribute* existing = element.attribute(name)) return setValue(text, *existing, value, edit);
    const char quote = quoteOf(element);
    // valueEnd sits on the closing quote, so one more is just past it; with no attributes the new
    // one goes right after the element name. Example: <key time="1"/> becomes <key time="1"
    // value="2"/>.
    edit.change.offset = element.attributes.empty() ? element.tagBegin + 1 + element.name.size()
                                                    : element.attributes.back().valueEnd + 1;
    edit.change.removed.clear();
    edit.change.inserted = " " + name + "=" + quote + escapeXmlValue(value, quote) + quote;
    edit.previous.clear();
    edit.added = true;
    edit.line = lineAt(text, edit.change.offset);
}

// New elements' lines, each with its depth below the first line's.
struct NewLine {
    // Levels of the indent step added below the first line's indent; the first line's own depth is
    // never read.
    int depth;
    std::string text;
};

std::string repeated(const std::string& step, int depth) {
    std::string out;
    for (int level = 0; level < depth; ++level) out += step;
    return out;
}

// The lines joined as they stand in an element's place: each on a line of its own below
// `indent`, or all on the line of an element that has none.
std::string joinedLines(const std::vector<NewLine>& lines, const std::string& newline, const std::string& indent,
                        const std::string& step, bool ownLine) {
    std::string out;
    for (size_t index = 0; index < lines.size(); ++index) {
        // The first line takes no prefix, since the caller places it. Example: depths 0, 1, 0 with
        // indent "  " and step "  " put the second line four spaces in and the third two. Without
        // ownLine the lines run together with nothing between them.
        if (index > 0 && ownLine) out += newline + indent + repeated(step, lines[index].depth);
        out += lines[index].text;
    }
    return out;
}

// Where new lines went: the change, and the line of the one `shown` among them.
struct Insertion {
    TextChange change;
    int line = 0;
};

Insertion insertAfter(const ScannedScript& script, int sibling, const std::vector<NewLine>& lines, size_t shown) {
    const std::string& text = script.source();
    bool ownLine = false;
    const std::string indent = indentOf(text, script.at(sibling), ownLine);
    const std::string newline = lineEnd(text);
    Insertion insertion;
    // Inserted just past the sibling, starting on a new line at its indent when it has a line of
    // its own, or after one space when it shares a line.
    insertion.change.offset = endOf(text, script.at(sibling));
    insertion.change.inserted = (ownLine ? newline + indent : std::string(" ")) +
                                joinedLines(lines, newline, indent, indentStep(script, sibling), ownLine);
    // The first new line is one below the sibling's end, so the shown one is that plus its index;
    // when they share the sibling's line, it is that line.
    insertion.line = lineAt(text, insertion.change.offset) + (ownLine ? 1 + static_cast<int>(shown) : 0);
    return insertion;
}

Insertion insertBefore(const ScannedScript& script, int sibling, const std::vector<NewLine>& lines, size_t shown) {
    const std::string& text = script.source();
    bool ownLine = false;
    const std::string indent = indentOf(text, script.at(sibling), ownLine);
    const std::string newline = lineEnd(text);
    Insertion insertion;
    // Placed at the sibling's '<', after its indent, so the first new line reuses that indent and
    // the trailing newline plus indent puts the sibling back where it stood.
    insertion.change.offset = script.at(sibling).tagBegin;
    insertion.change.inserted = joinedLines(lines, newline, indent, indentStep(script, sibling), ownLine) +
                                (ownLine ? newline + indent : std::string(" "));
    // Here the first new line takes the sibling's own line, so the shown one is that line plus its
    // index.
    insertion.line = lineAt(text, insertion.change.offset) + (ownLine ? static_cast<int>(shown) : 0);
    return insertion;
}

// The lines as the element's first children, one level in from it; a self-closing element
// opens and closes around them.
Insertion insertFirstChild(const ScannedScript& script, int index, const std::vector<NewLine>& lines, size_t shown) {
    const std::string& text = script.source();
    const ScannedElement& element = script.at(index);
    const std::string newline = lineEnd(text);
    bool ownLine = false;
    const std::string outer = indentOf(text, element, ownLine);
    const std::string step = indentStep(script, index);
    const std::string inner = outer + step;
    // Children sit one step in from the element, and the closing part returns to the element's own
    // indent.
    const std::string children = newline + inner + joinedLines(lines, newline, inner, step, true);
    const std::string closing = newline + outer;
    Insertion insertion;
    if (element.selfClosing) {
        // "<effect ... />" opens and closes around its first child; the space before "/>" goes.
        size_t from = element.tagEnd - 2;
        while (from > element.tagBegin && (text[from - 1] == ' ' || text[from - 1] == '\t')) --from;
        // Example: <effect resource="a" /> with no outer indent and a two-space step becomes
        // <effect resource="a">, each child on a line two spaces in, then </effect> on a line of
        // its own.
        insertion.change.offset = from;
        insertion.change.removed = text.substr(from, element.tagEnd - from);
        insertion.change.inserted = ">" + children + closing + "</" + element.name + ">";
    } else {
        const std::string content = text.substr(element.tagEnd, element.contentEnd - element.tagEnd);
        // Content of only white space is replaced, so <a>, a newline and </a> get the children and
        // a fresh closing indent; other content keeps its text and the children go at its end,
        // just before the end tag.
        const bool blank = content.find_first_not_of(" \t\r\n") == std::string::npos;
        insertion.change.offset = blank ? element.tagEnd : element.contentEnd;
        insertion.change.removed = blank ? content : std::string();
        insertion.change.inserted = children + (blank ? closing : std::string());
    }
    // tagEnd is just past the start tag, so the first child lands one line below it and the shown
    // one that many further.
    insertion.line = lineAt(text, element.tagEnd) + 1 + static_cast<int>(shown);
    return insertion;
}

// The lines after the element's last child, or as its first.
Insertion insertLastChild(const ScannedScript& script, int index, const std::vector<NewLine>& lines, size_t shown) {
    const std::vector<int> children = script.childrenOf(index);
    // With no child elements the lines become the first ones; otherwise they follow the last child
    // at its indent.
    if (children.empty()) return insertFirstChild(script, index, lines, shown);
    return insertAfter(script, children.back(), lines, shown);
}

std::string attributeText(const std::string& name, const std::string& value, char quote) {
    // The leading space lets the result be appended straight after a tag name or another
    // attribute.
    return " " + name + "=" + quote + escapeXmlValue(value, quote) + quote;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A self-closing element with every attribute in the same quote, e.g. <param name="x" value="1"/>.
std::string emptyElement(const std::string& name, const Attributes& attributes, char quote) {
    std::string out = "<" + name;
    for (const auto& [attribute, value] : attributes) out += attributeText(attribute, value, quote);
    return out + "/>";
}

// A new <param> child after the element's last child, or as its first, in the indentation
// of the lines around it.
void addParamChild(const ScannedScript& script, int index, const Attributes& attributes, ScriptValueEdit& edit) {
    // The new param takes the quote of the element it goes in, and shown 0 makes the line the
    // param's own; previous is empty, since nothing stood there.
    const Insertion insertion =
        insertLastChild(script, index, {{0, emptyElement("param", attributes, quoteOf(script.at(index)))}}, 0);
    edit.change = insertion.change;
    edit.line = insertion.line;
    edit.previous.clear();
    edit.added = true;
}

}  // namespace

std::string appliedChange(const std::string& text, const TextChange& change) {
    // removed is used only for its length, so the change must have been planned on this same text,
    // and offset plus that length must not pass its end.
    return text.substr(0, change.offset) + change.inserted + text.substr(change.offset + change.removed.size());
}

TextChange reversedChange(const TextChange& change) {
    // Applied to the changed text at the same offset, it puts the removed text back.
    return {change.offset, change.inserted, change.removed};
}

bool planResourceValue(const std::string& text, const std::string& resourceId, const std::string& param,
                       const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int resource = script.resource(resourceId, problem);
    if (resource < 0) return false;
    // Checked only after the resource lookup, so an unknown id is what gets reported when both
    // apply.
    if (param == "id" || param == "type") {
        problem = "\"" + param + "\" names the resource: it is not a parameter to tune";
        return false;
    }
    const int child = script.paramChild(resource, param);
    // A <param> child of this name with a value attribute gets that value rewritten; otherwise the
    // parameter is set or added as an attribute of the resource element itself, even when a param
    // child without value exists.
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
    // An existing param child has its value set, or added when it lacks one; otherwise a new
    // <param name=... value=.../> goes after the effect's last child.
    if (child >= 0) {
        setAttribute(text, script.at(child), "value", value, edit);
    } else {
        addParamChild(script, element, {{"name", param}, {"value", value}}, edit);
    }
    return true;
}

bool planEffectAttribute(const std::string& text, const EffectRef& effect, const std::string& attribute,
                         const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    // The attribute is set directly on the effect element, such as its start or layer; any name is
    // accepted.
    setAttribute(text, script.at(element), attribute, value, edit);
    return true;
}

bool planParamValue(const std::string& text, const EffectRef& effect, const std::string& param,
                    const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    // The effect's own param child takes precedence; otherwise the value goes to the resource the
    // effect plays. Each branch scans the text again.
    if (script.paramChild(element, param) >= 0) return planEffectParam(text, effect, param, value, edit, problem);
    return planResourceValue(text, effect.resourceId, param, value, edit, problem);
}

TextChange joinedChanges(const std::string& text, const std::vector<TextChange>& changes) {
    // An empty list gives an empty change.
    if (changes.empty()) return {};
    TextChange joined{changes.front().offset, "", ""};
    size_t at = joined.offset;
    for (const TextChange& change : changes) {
        // The changes must be sorted and must not overlap; the text between them is copied into
        // inserted, so one change covers them all. Example: on "abcdef", {1,"b","X"} and
        // {4,"e","YY"} join to offset 1, removed "bcde", inserted "XcdYY".
        joined.inserted += text.substr(at, change.offset - at) + change.inserted;
        at = change.offset + change.removed.size();
    }
    joined.removed = text.substr(joined.offset, at - joined.offset);
    return joined;
}

std::string keyNumberText(double number) {
    // Six significant digits, and whole milliseconds for times past 100 seconds.
    const double magnitude = std::fabs(number);
    // Example: 123.4567 gets 6 digits as 123.457; 1234.5678 gets 7 + 0 = 7 as 1234.568; 12345.6789
    // gets 8 as 12345.679, so three decimals remain from 100 upward.
    const int digits = magnitude >= 1000 ? 7 + static_cast<int>(std::log10(magnitude / 1000)) : 6;
    char text[64];
    // %g drops trailing zeros and uses an exponent for very small or very large numbers; the cap
    // of 15 keeps the precision within what a double holds.
    std::snprintf(text, sizeof text, "%.*g", std::min(digits, 15), number);
    // Negative zero prints as "-0" and is written as "0".
    return std::string(text) == "-0" ? "0" : text;
}

namespace {

// Two times closer than half a millisecond count as the same key, in step with the milliseconds
// keyNumberText writes.
const double keyTolerance = 0.0005;
// Checked in this order, so a key written with both time and beat is placed by time.
const char* const keyTimeAttributes[] = {"time", "beat", "bar"};
// A bar is taken as four beats.
const double beatsPerBar = 4;

// The attribute that gives the key's time, as the player reads it: the first of time, beat
// and bar; null when it has none.
const ScannedAttribute* keyTimeAttribute(const ScannedElement& key) {
    for (const char* name : keyTimeAttributes) {
        if (const ScannedAttribute* attribute = key.attribute(name)) return attribute;
    }
    return nullptr;
}

// How many seconds one unit of the attribute is; 0 when it cannot be read without a tempo.
double secondsPerUnit(const std::string& attribute, double beatSeconds) {
    if (attribute == "time") return 1;
    // Example: with beatSeconds 0.5, beat="3" is 1.5 s and bar="3" is 6 s; with beatSeconds 0 or
    // less, beat and bar give a unit keySeconds refuses.
    return attribute == "bar" ? beatsPerBar * beatSeconds : beatSeconds;
}

bool keySeconds(const std::string& text, const ScannedElement& key, double beatSeconds, double& seconds) {
    const ScannedAttribute* attribute = keyTimeAttribute(key);
    if (!attribute) return false;
    const double unit = secondsPerUnit(attribute->name, beatSeconds);
    const std::string written = attributeValue(text, key, attribute->name);
    char* end = nullptr;
    const double number = std::strtod(written.c_str(), &end);
    // Refused when the tempo is missing, the text has no leading number, or the number is infinite
    // or NaN; text after the number is ignored, as strtod stops there.
    if (unit <= 0 || end == written.c_str() || !std::isfinite(number)) return false;
    seconds = number * unit;
    return true;
}

std::string trackTitle(const std::string& name) {
    return "track \"" + name + "\"";
}

// The tracks section and the named track in it; -1 for each that the script does not have.
void findTrack(const ScannedScript& script, const std::string& name, int& tracks, int& track) {
    tracks = script.section("tracks");
    track = -1;
    if (tracks < 0) return;
    for (const int index : script.childrenOf(tracks)) {
        // Only the first tracks section is searched, the first <track> whose name matches exactly
        // wins, and other elements there are passed over.
        if (script.at(index).name == "track" && attributeValue(script.source(), script.at(index), "name") == name) {
            track = index;
            return;
        }
    }
}

std::vector<int> keysOf(const ScannedScript& script, int track) {
    std::vector<int> keys;
    for (const int index : script.childrenOf(track)) {
        if (script.at(index).name == "key") keys.push_back(index);
    }
    return keys;
}

int keyAt(const ScannedScript& script, int track, const KeyPlace& place) {
    for (const int index : keysOf(script, track)) {
        double seconds = 0;
        // Keys whose time cannot be read are passed over; the first in script order within
        // keyTolerance of the wanted time is taken.
        if (keySeconds(script.source(), script.at(index), place.beatSeconds, seconds) &&
            std::fabs(seconds - place.seconds) < keyTolerance) {
            return index;
        }
    }
    return -1;
}

int existingKey(const ScannedScript& script, const KeyPlace& place, std::string& problem) {
    int tracks = -1;
    int track = -1;
    findTrack(script, place.track, tracks, track);
    if (track < 0) {
        problem = "the script has no " + trackTitle(place.track);
        return -1;
    }
    const int key = keyAt(script, track, place);
    // The problem gives the time as keyNumberText writes it.
    if (key < 0) problem = "the " + trackTitle(place.track) + " has no key at " + keyNumberText(place.seconds) + " s";
    return key;
}

// The new key's element in the quotes of the elements around it.
std::string newKeyText(const KeyPlace& place, const std::string& value, const std::string& interpolation, char quote) {
    // The new key always gives its time in seconds, whatever unit the track's other keys use;
    // interpolation is written only when given.
    Attributes attributes{{"time", keyNumberText(place.seconds)}, {"value", value}};
    if (!interpolation.empty()) attributes.push_back({"interpolation", interpolation});
    return emptyElement("key", attributes, quote);
}

// The quote of the script's first attribute.
char fileQuote(const ScannedScript& script) {
    // The first element in script order with any attribute decides; with none at all, a double
    // quote.
    for (int index = 0; index < script.size(); ++index) {
        if (!script.at(index).attributes.empty()) return quoteOf(script.at(index));
    }
    return '"';
}

// A new key where the track is, in time order; the track or the section too when missing.
Insertion insertKey(const ScannedScript& script, const KeyPlace& place, const std::string& value,
                    const std::string& interpolation) {
    int tracks = -1;
    int track = -1;
    findTrack(script, place.track, tracks, track);
    // The nearest element that will surround the new key sets the quote: the track, else the
    // tracks section, else the file's first quote.
    const char quote = track >= 0    ? quoteOf(script.at(track))
                       : tracks >= 0 ? quoteOf(script.at(tracks))
                                     : fileQuote(script);
    const std::string key = newKeyText(place, value, interpolation, quote);
    const std::string trackOpen = "<track" + attributeText("name", place.track, quote) + ">";
    if (track >= 0) {
        int before = -1;
        int after = -1;
        // before ends as the first key in script order, after as the last one in script order
        // whose readable time is at or before the new time. Example: keys at 1, 2 and 4 s and a
        // new one at 3 s make after the 2 s key, so it lands between 2 and 4.
        for (const int index : keysOf(script, track)) {
            double seconds = 0;
            if (before < 0) before = index;
            if (keySeconds(script.source(), script.at(index), place.beatSeconds, seconds) && seconds <= place.seconds)
                after = index;
        }
        if (after >= 0) return insertAfter(script, after, {{0, key}}, 0);
        // When every key is later, the new one goes before the first; a track without keys gets it
        // as its first child.
        if (before >= 0) return insertBefore(script, before, {{0, key}}, 0);
        return insertLastChild(script, track, {{0, key}}, 0);
    }
    // A missing track is added as the section's last child; shown 1 points at the key line.
    if (tracks >= 0) return insertLastChild(script, tracks, {{0, trackOpen}, {1, key}, {0, "</track>"}}, 1);
    const std::vector<NewLine> section{{0, "<tracks>"}, {1, trackOpen}, {2, key}, {1, "</track>"}, {0, "</tracks>"}};
    const int resources = script.section("resources");
    // Without a tracks section, one is made after resources, else before the root's first child,
    // else inside an empty root; shown 2 is the key line.
    if (resources >= 0) return insertAfter(script, resources, section, 2);
    const std::vector<int> children = script.childrenOf(0);
    if (!children.empty()) return insertBefore(script, children.front(), section, 2);
    return insertFirstChild(script, 0, section, 2);
}

void sortByOffset(std::vector<TextChange>& changes) {
    // std::sort is not stable, so changes at the same offset may come in either order.
    std::sort(changes.begin(), changes.end(),
              [](const TextChange& left, const TextChange& right) { return left.offset < right.offset; });
}

int newlinesIn(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The line `line` of the text before `others` are made: where it is after them.
int lineAfter(int line, size_t offset, const std::vector<TextChange>& others) {
    for (const TextChange& other : others) {
        if (other.offset < offset) line += newlinesIn(other.inserted) - newlinesIn(other.removed);
    }
    return line;
}

}  // namespace

bool planTrackKey(const std::string& text, const KeyPlace& place, const std::string& value,
                  const std::string& interpolation, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    int tracks = -1;
    int track = -1;
    findTrack(script, place.track, tracks, track);
    const int key = track >= 0 ? keyAt(script, track, place) : -1;
    // No track, or no key within keyTolerance of the time: a new key is inserted, with its track
    // and section added as needed, so previous is empty.
    if (key < 0) {
        const Insertion insertion = insertKey(script, place, value, interpolation);
        edit.change = insertion.change;
        edit.line = insertion.line;
        edit.previous.clear();
        edit.added = true;
        return true;
    }
    setAttribute(text, script.at(key), "value", value, edit);
    const ScriptValueEdit valueEdit = edit;
    // The interpolation changes only when given and different from the written one; then both
    // changes are joined, while previous and the line stay those of the value.
    if (interpolation.empty() || attributeValue(text, script.at(key), "interpolation") == interpolation) return true;
    ScriptValueEdit interpolationEdit;
    setAttribute(text, script.at(key), "interpolation", interpolation, interpolationEdit);
    std::vector<TextChange> changes{valueEdit.change, interpolationEdit.change};
    sortByOffset(changes);
    edit.change = joinedChanges(text, changes);
    return true;
}

bool planTrackKeyMove(const std::string& text, const KeyPlace& place, double seconds, const std::string& value,
                      ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int key = existingKey(script, place, problem);
    if (key < 0) return false;
    const ScannedElement& element = script.at(key);
    std::vector<TextChange> changes;
    ScriptValueEdit part;
    // Only a move of at least keyTolerance rewrites the time, and it is refused when another key
    // already stands at the target.
    if (std::fabs(seconds - place.seconds) >= keyTolerance) {
        KeyPlace target = place;
        target.seconds = seconds;
        int tracks = -1;
        int track = -1;
        findTrack(script, place.track, tracks, track);
        if (keyAt(script, track, target) >= 0) {
            problem = "the " + trackTitle(place.track) + " has a key at " + keyNumberText(seconds) + " s already";
            return false;
        }
        const ScannedAttribute& time = *keyTimeAttribute(element);
        // The time is written back in the attribute's own unit: with beatSeconds 0.5, a beat key
        // moved to 3 s gets beat="6". The unit is positive here, since the key was found by its
        // time.
        setValue(text, time, keyNumberText(seconds / secondsPerUnit(time.name, place.beatSeconds)), part);
        changes.push_back(part.change);
    }
    const std::string previousValue = attributeValue(text, element, "value");
    // The value is rewritten only when it differs from the text already written.
    if (value != previousValue) {
        setAttribute(text, element, "value", value, part);
        changes.push_back(part.change);
    }
    sortByOffset(changes);
    edit.change = joinedChanges(text, changes);
    // With nothing to change, the change is empty but still placed at the key's tag.
    if (changes.empty()) edit.change.offset = element.tagBegin;
    // previous holds the key's value as it stood, whether or not it changes.
    edit.previous = previousValue;
    edit.added = false;
    edit.line = lineAt(text, element.tagBegin);
    return true;
}

bool planTrackKeyRemoval(const std::string& text, const KeyPlace& place, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int key = existingKey(script, place, problem);
    if (key < 0) return false;
    const ScannedElement& element = script.at(key);
    size_t begin = element.tagBegin;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) --begin;
    size_t end = endOf(text, element);
    // The key stands on its own line when only spaces or tabs come before it and only spaces, tabs
    // or a carriage return follow it up to a newline.
    const size_t lineRest = text.find_first_not_of(" \t\r", end);
    const bool ownLine =
        (begin == 0 || text[begin - 1] == '\n') && lineRest != std::string::npos && text[lineRest] == '\n';
    if (ownLine) {
        // The whole line goes, indent and line ending included, so no blank line is left behind.
        end = lineRest + 1;
    } else {
        // Otherwise only the tag goes, with the spaces and tabs after it, and the text before it
        // stays.
        begin = element.tagBegin;
        end = std::min(text.find_first_not_of(" \t", end), text.size());
    }
    edit.change = {begin, text.substr(begin, end - begin), ""};
    edit.previous = attributeValue(text, element, "value");
    edit.added = false;
    edit.line = lineAt(text, element.tagBegin);
    return true;
}

bool planTrackedParam(const std::string& text, const EffectRef& effect, const std::string& param, const KeyPlace& place,
                      const std::string& value, ScriptValueEdit& edit, std::string& problem) {
    ScannedScript script;
    if (!script.scan(text, problem)) return false;
    const int element = script.effect(effect, problem);
    if (element < 0) return false;
    int tracks = -1;
    int track = -1;
    findTrack(script, place.track, tracks, track);
    // A param is only tied to a track that does not exist yet, so the new track holds just this
    // key.
    if (track >= 0) {
        problem = "the script has a " + trackTitle(place.track) + " already";
        return false;
    }
    // The key carries the value at the given time, with no interpolation written.
    const Insertion key = insertKey(script, place, value, "");
    ScriptValueEdit reading;
    const int child = script.paramChild(element, param);
    // An existing param child gets its modifier set to the track; otherwise a param child with
    // name, value and modifier is added after the effect's last child.
    if (child >= 0) {
        setAttribute(text, script.at(child), "modifier", place.track, reading);
    } else {
        addParamChild(script, element, {{"name", param}, {"value", value}, {"modifier", place.track}}, reading);
    }
    std::vector<TextChange> changes{key.change, reading.change};
    sortByOffset(changes);
    edit.change = joinedChanges(text, changes);
    // The shown line is the key's, moved by any newlines the param edit adds before it; previous
    // is the param's former modifier, empty when it had none.
    edit.line = lineAfter(key.line, key.change.offset, {reading.change});
    edit.previous = reading.previous;
    edit.added = true;
    return true;
}

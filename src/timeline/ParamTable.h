#pragma once
#include "CPoint.h"
#include "ParamReader.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

class CResource;

// What text a parameter takes. The script check, the development overlay and the script
// reference describe a parameter by it; the setter does the conversion.
enum class ParamKind {
    Real,      // a decimal number, read as atof reads it
    Whole,     // a whole number, read as atoi reads it
    Count,     // a whole number kept unsigned: a negative text wraps
    Flag,      // on only for the exact text "yes"
    Text,      // taken as written
    Colour,    // one colour component, normally 0 to 1
    Blending,  // the name of a declared blending mode
    File,      // a path relative to the demo folder
};

// When a new value changes the picture: only through init (sizes, counts, files), or at
// every play (colours, speeds, offsets), so a modifier on it has an effect.
enum class ParamTiming { Load, Frame };

// The values a type uses as they are. Outside them the type brings the value into range
// (clamped) or treats it in its own way; `rule` says how in the words of the reference.
struct ParamRange {
    bool bounded = false;
    double low = 0;
    double high = 0;
    bool clamped = false;
    const char* rule = "";
};

// One parameter a resource type declares: what the script writes, what the type does
// with it, and the setter that stores it.
struct ParamDecl {
    const char* keyword;
    ParamKind kind;
    const char* defaultValue;  // as a script would write it; "" when the type has none
    ParamRange range;
    ParamTiming timing;
    const char* description;
    void (*apply)(CResource& resource, const ParamReader& param);
};

class ParamTable {
public:
    ParamTable() = default;
    ParamTable(std::initializer_list<ParamDecl> entries) : entries(entries) {}
    // Several lists in order, so shared groups (the colour) are written once.
    ParamTable(std::initializer_list<std::vector<ParamDecl>> groups);

    // The declaration of `keyword` (compared exactly, case included), or null.
    const ParamDecl* find(const std::string& keyword) const;
    // Stores the value when the type knows the keyword; false (and nothing changed) when not.
    bool apply(CResource& resource, const std::string& name, const std::string& value) const;

    std::vector<ParamDecl>::const_iterator begin() const { return entries.begin(); }
    std::vector<ParamDecl>::const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }

private:
    std::vector<ParamDecl> entries;
};

// The name a kind goes by in messages and in the reference ("decimal", "flag", ...).
const char* paramKindName(ParamKind kind);

// Setters for the common shapes of field, so that a table row names its field:
//     {"speed_x", ParamKind::Real, "0", {}, ParamTiming::Frame, "...", setField<&CResourceImage::speedX>},
namespace param_setters {

template <typename Member>
struct MemberTraits;
template <typename Class, typename Field>
struct MemberTraits<Field Class::*> {
    using ClassType = Class;
    using FieldType = Field;
};

template <typename Field>
Field convert(const ParamReader& param);
template <>
inline float convert<float>(const ParamReader& param) {
    return param.asReal();
}
template <>
inline int convert<int>(const ParamReader& param) {
    return param.asInteger();
}
template <>
inline unsigned convert<unsigned>(const ParamReader& param) {
    return param.asCount();
}
template <>
inline bool convert<bool>(const ParamReader& param) {
    return param.asFlag();
}
template <>
inline std::string convert<std::string>(const ParamReader& param) {
    return param.asText();
}

}  // namespace param_setters

// The field a member path names in a resource: memberAt<&Type::blur, &BlurPasses::color>(r)
// is the colour inside the blur helper of a Type; a path of one member is a field of the type.
template <auto Member, auto... Path>
auto& memberAt(CResource& resource) {
    using Traits = param_setters::MemberTraits<decltype(Member)>;
    auto& self = static_cast<typename Traits::ClassType&>(resource);
    return ((self.*Member).*....*Path);
}

// Stores the value, converted to the field's type, in the field a member path names
// (setField<&Type::speed, &CPoint::x> for one part of a point).
template <auto Member, auto... Path>
void setField(CResource& resource, const ParamReader& param) {
    auto& field = memberAt<Member, Path...>(resource);
    field = param_setters::convert<std::decay_t<decltype(field)>>(param);
}

// "r", "g", "b", "a" into the x, y, z, w of a CPoint colour field (named by its member
// path), read at every play.
template <auto... ColourPath>
std::vector<ParamDecl> colourParams() {
    const auto frame = ParamTiming::Frame;
    return {
        {"r", ParamKind::Colour, "1", {}, frame, "red", setField<ColourPath..., &CPoint::x>},
        {"g", ParamKind::Colour, "1", {}, frame, "green", setField<ColourPath..., &CPoint::y>},
        {"b", ParamKind::Colour, "1", {}, frame, "blue", setField<ColourPath..., &CPoint::z>},
        {"a",
         ParamKind::Colour,
         "1",
         {},
         frame,
         "opacity, times the effect's fade",
         setField<ColourPath..., &CPoint::w>},
    };
}

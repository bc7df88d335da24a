#pragma once
#include "CRender.h"
#include "CResource.h"
#include "ParamTable.h"

// The one rule for "blending": the mode's table index, looked up once when the name
// arrives, and the mode switched on whatever the lookup finds (an unknown name gives the
// first declared mode). Used for a type's own fields and for the base's custom blending.
inline void readBlending(CRender& renderer, const std::string& name, bool& enabled, unsigned& index) {
    index = static_cast<unsigned>(renderer.getBlending(name));
    enabled = true;
}

template <auto Enabled, auto Index>
void setBlending(CResource& resource, const ParamReader& param) {
    readBlending(*resource.renderer, param.asText(), memberAt<Enabled>(resource), memberAt<Index>(resource));
}

// The two fields inside a helper the type holds (a blur's passes, a distortion's grid pass).
template <auto Owner, auto Enabled, auto Index>
void setBlending(CResource& resource, const ParamReader& param) {
    readBlending(*resource.renderer, param.asText(), memberAt<Owner, Enabled>(resource),
                 memberAt<Owner, Index>(resource));
}

inline ParamDecl blendingDecl(void (*apply)(CResource&, const ParamReader&)) {
    return {"blending", ParamKind::Blending, "",
            {},         ParamTiming::Frame,  "blending mode, by the name declared in <blendings>",
            apply};
}

// The "blending" row of a type's table, storing into its own two fields (or the base's
// customBlending and customBlendingIndex)...
template <auto Enabled, auto Index>
ParamDecl blendingParam() {
    return blendingDecl(setBlending<Enabled, Index>);
}

// ... or into the two fields of a helper it holds: blendingParam<&Type::blur,
// &BlurPasses::blendEnabled, &BlurPasses::blendIndex>().
template <auto Owner, auto Enabled, auto Index>
ParamDecl blendingParam() {
    return blendingDecl(setBlending<Owner, Enabled, Index>);
}

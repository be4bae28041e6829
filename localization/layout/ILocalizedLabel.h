#pragma once

#include <string>

#include "base/Event.h"
#include "platform/engine/Font.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Localization {

// The label side of LocalizedLabelController: a text drawn with a bitmap or dynamic font in a
// box of a given size.
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;

    virtual Event<>& FontChanged() = 0;
    virtual float MaximumWidth() const = 0;
    virtual float MaximumHeight() const = 0;
    virtual float LineSpacing() const = 0;
    virtual int FontSize() const = 0;
    // Whether the text may be scaled down to fit.
    virtual bool Resize() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool SupportRichText() const = 0;
    virtual bool AlwaysApplyBiDi() const = 0;
    virtual void SetAlwaysApplyBiDi(bool value) = 0;
    virtual ::Engine::Ref<::Engine::Font> Font() const = 0;
    virtual void SetFont(::Engine::Ref<::Engine::Font> font) = 0;
    virtual ::Engine::FontStyle FontStyle() const = 0;
    // The label's scene object, the context of log lines.
    virtual const ::Engine::Object* Context() const = 0;
    // Pixels per font unit.
    virtual float FontPixelScale() const = 0;
    virtual void ApplyScale(float scale) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Updated() = 0;
};

}  // namespace Halvoran::Localization

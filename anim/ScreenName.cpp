/*
 * Builds a screen's log name from its runtime type name, adding the script name in parentheses for
 * an Animator that runs a named script.
 */
#include "anim/ScreenName.h"

#include "anim/Animator.h"
#include "anim/Script.h"
#include "core/StringUtil.h"
#include "core/TypeName.h"
#include "widgets/Widget.h"

std::string ScreenName(const Widget* screen) {
    if (!screen) return "(none)";
    std::string name = TypeName(typeid(*screen));
    if (const auto* animator = dynamic_cast<const Animator*>(screen);
        animator && animator->GetScript() && !animator->GetScript()->mName.empty())
        name += "(" + WStringToString(animator->GetScript()->mName) + ")";
    return name;
}

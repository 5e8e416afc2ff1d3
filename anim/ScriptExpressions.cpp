/*
 * Carries out the expression commands and the analyze commands. Run maps the command name to an Op
 * and reads operands through the Animator's attribute getters; many operands fall back to a second
 * attribute, such as value1 or else name. It writes the single result into the variable named by
 * "name". The analyze functions use a Writer, which stores a measurement only when the command
 * names a variable for it. FormatTakesOne guards "format" so that StrFormat only ever gets a
 * template with exactly one value of the matching kind. Lookup fills a variable from constants,
 * another variable, the live value registry or the application host.
 */
#include "anim/ScriptExpressions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "anim/LiveValueRegistry.h"
#include "anim/ScriptAppHost.h"
#include "core/MersenneTwister.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RemovalWidget.h"
#include "widgets/Widget.h"

namespace {


// kNone marks a name that is not an expression command; Run returns false for it.
enum Op {
    kNone,
    kUndefine,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kMod,
    kInt,
    kSqrt,
    kDist,
    kAbs,
    kClamp,
    kSin,
    kCos,
    kTan,
    kAtan,
    kRand,
    kRandInt,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kAnd,
    kOr,
    kXor,
    kNot,
    kStrEqual,
    kStrNotEqual,
    kStrLess,
    kStrLessEqual,
    kStrGreater,
    kStrGreaterEqual,
    kAppend,
    kSubstring,
    kStrlen,
    kFormat,
    kLookup,
};

Op OpOf(WStringView name) {
    // Built once on the first call. The keys view string literals, so they stay valid for the life
    // of the program.
    static const std::unordered_map<WStringView, Op> kOps = {
        {u"undefine", kUndefine},
        {u"add", kAdd},
        {u"subtract", kSubtract},
        {u"multiply", kMultiply},
        {u"divide", kDivide},
        {u"mod", kMod},
        {u"int", kInt},
        {u"sqrt", kSqrt},
        {u"dist", kDist},
        {u"abs", kAbs},
        {u"clamp", kClamp},
        {u"sin", kSin},
        {u"cos", kCos},
        {u"tan", kTan},
        {u"atan", kAtan},
        {u"rand", kRand},
        {u"randint", kRandInt},
        {u"equal-to", kEqual},
        {u"not-equal-to", kNotEqual},
        {u"less-than", kLess},
        {u"less-than-or-equal-to", kLessEqual},
        {u"greater-than", kGreater},
        {u"greater-than-or-equal-to", kGreaterEqual},
        {u"and", kAnd},
        {u"or", kOr},
        {u"xor", kXor},
        {u"not", kNot},
        {u"str-equal-to", kStrEqual},
        {u"str-not-equal-to", kStrNotEqual},
        {u"str-less-than", kStrLess},
        {u"str-less-than-or-equal-to", kStrLessEqual},
        {u"str-greater-than", kStrGreater},
        {u"str-greater-than-or-equal-to", kStrGreaterEqual},
        {u"append", kAppend},
        {u"substring", kSubstring},
        {u"strlen", kStrlen},
        {u"format", kFormat},
        {u"lookup", kLookup},
    };
    auto it = kOps.find(name);
    return it == kOps.end() ? kNone : it->second;
}

// The operand "first or second": the first attribute when the command has it, else the second.
float FloatOf(const Animator& a, WStringView first, WStringView second) {
    // Example: "add name=x value=2" has no value1, so its first operand is what GetAttributeFloat
    // reads for the name attribute.
    return a.GetAttributeFloat(a.HasAttribute(first) ? first : second);
}
int IntOf(const Animator& a, WStringView first, WStringView second) {
    return a.GetAttributeInt(a.HasAttribute(first) ? first : second);
}
bool BoolOf(const Animator& a, WStringView first, WStringView second) {
    return a.GetAttributeBool(a.HasAttribute(first) ? first : second);
}
WString TextOf(const Animator& a, WStringView first, WStringView second) {
    return a.GetAttribute(a.HasAttribute(first) ? first : second);
}

// The remainder of truncated division (its sign follows a). Nothing divides by 0: a mod 0 is
// a; and INT_MIN mod -1, whose quotient does not fit, is 0.
int Modulo(int a, int b) {
    if (b == 0) return a;
    if (b == -1) return 0;
    // Truncated division: -7 mod 3 gives -1, and 7 mod -3 gives 1.
    return a % b;
}

// Uses only the first attribute present, in the order int, float, string, var, int-ptr, sysvalue.
// With none of them, the variable is left as it was.
void Lookup(Animator& a, const WString& name) {
    if (a.HasAttribute(u"int")) {
        a.SetVariableInt(name, Animator::GetConstantInt(a.GetAttribute(u"int")));
    } else if (a.HasAttribute(u"float")) {
        a.SetVariableFloat(name, Animator::GetConstantFloat(a.GetAttribute(u"float")));
    } else if (a.HasAttribute(u"string")) {
        a.SetVariable(name, Animator::GetConstantString(a.GetAttribute(u"string")));
    } else if (a.HasAttribute(u"var")) {
        const WString variable = a.GetAttribute(u"var");
        // An undefined source variable is first created empty, so the copy gets empty text and the
        // source now exists.
        if (!a.HasVariable(variable)) a.SetVariable(variable, u"");
        a.SetVariable(name, a.GetVariable(variable));
    } else if (a.HasAttribute(u"int-ptr")) {
        // A live value through its handle; an unknown handle reads nothing.
        if (auto value = LiveValueRegistry::Get().ReadInt(a.GetAttributeInt(u"int-ptr"))) a.SetVariableInt(name, *value);
    } else if (a.HasAttribute(u"sysvalue")) {
        ScriptAppHost* host = GetScriptAppHost();
        // Without an application host the variable is set to empty text.
        a.SetVariable(name, host ? host->GetScriptValue(a.GetAttribute(u"sysvalue")) : WString());
    }
}

// Only the first attribute present among int, float and string is used. If the template does not
// take exactly one value of that kind, the template comes back unformatted. Example: "%d pts" with
// int=5 gives "5 pts", but "%d of %d" stays as it is.
WString Format(const Animator& a, const WString& format) {
    if (a.HasAttribute(u"int")) {
        if (ScriptExpressions::FormatTakesOne(format, 'd')) return StrFormat(format, a.GetAttributeInt(u"int"));
    } else if (a.HasAttribute(u"float")) {
        if (ScriptExpressions::FormatTakesOne(format, 'f')) return StrFormat(format, double(a.GetAttributeFloat(u"float")));
    } else if (a.HasAttribute(u"string")) {
        if (ScriptExpressions::FormatTakesOne(format, 's')) return StrFormat(format, a.GetAttribute(u"string"));
    }
    return format;
}

// The part of the text from offset, at most length characters (negative: to the end). An
// offset outside the text gives what lies inside it: before the start counts from the start,
// past the end gives nothing.
WString Substring(const WString& text, int offset, int length) {
    // Example with "hello": offset 3 and length 10 give "lo"; offset 9 moves the start to 5 and
    // gives empty text; offset -2 starts at 0.
    const size_t start = offset < 0 ? 0 : std::min(size_t(offset), text.size());
    return text.substr(start, length < 0 ? WString::npos : size_t(length));
}

// Writes one measurement to the variable that the attribute names, when the command has it.
class Writer {
public:
    explicit Writer(Animator& animator) : mA(animator) {}
    // The variable name the command gives for the attribute, or null. Callers also use it to skip
    // measurements that nobody asked for.
    const WString* Target(WStringView attribute) const { return mA.FindAttribute(attribute); }
    void Float(WStringView attribute, double value) {
        if (const WString* name = Target(attribute)) mA.SetVariableFloat(*name, float(value));
    }
    void Int(WStringView attribute, int value) {
        if (const WString* name = Target(attribute)) mA.SetVariableInt(*name, value);
    }
    void Text(WStringView attribute, WStringView value) {
        if (const WString* name = Target(attribute)) mA.SetVariable(*name, value);
    }

private:
    Animator& mA;
};

// Empty text for a missing image.
WString ImageName(const Image* image) { return image ? image->mName : WString(); }

}  // namespace

bool ScriptExpressions::Run(Animator& a, const ScriptCommand& command) {
    // Returns false only for an unknown command name. A known command without "name" is still
    // claimed (true) but changes nothing.
    const Op op = OpOf(command.mName);
    if (op == kNone) return false;
    const WString* nameText = a.FindAttribute(u"name");
    if (!nameText) return true;
    const WString name = *nameText;

    // Comparisons and logic store 1 or 0 as an integer variable.
    auto setBool = [&](bool value) { a.SetVariableInt(name, value ? 1 : 0); };
    switch (op) {
    case kUndefine: a.RemoveVariable(name); break;
    // add, subtract, multiply and divide take value1 or else name, then value2 or else value, and
    // store a float.
    case kAdd: a.SetVariableFloat(name, FloatOf(a, u"value1", u"name") + FloatOf(a, u"value2", u"value")); break;
    case kSubtract: a.SetVariableFloat(name, FloatOf(a, u"value1", u"name") - FloatOf(a, u"value2", u"value")); break;
    case kMultiply: a.SetVariableFloat(name, FloatOf(a, u"value1", u"name") * FloatOf(a, u"value2", u"value")); break;
    case kDivide: a.SetVariableFloat(name, FloatOf(a, u"value1", u"name") / FloatOf(a, u"value2", u"value")); break;
    case kMod: a.SetVariableInt(name, Modulo(IntOf(a, u"value1", u"name"), IntOf(a, u"value2", u"value"))); break;
    case kInt: a.SetVariableInt(name, IntOf(a, u"value", u"name")); break;
    case kSqrt: a.SetVariableFloat(name, std::sqrt(FloatOf(a, u"value", u"name"))); break;
    case kDist: {
        float x, y;
        // With x present, (x, y) is the vector itself; otherwise it is the difference of two
        // points. Example: x1=4, y1=6, x2=1, y2=2 gives (3, 4) and a distance of 5.
        if (a.HasAttribute(u"x")) {
            x = a.GetAttributeFloat(u"x");
            y = a.GetAttributeFloat(u"y");
        } else {
            x = a.GetAttributeFloat(u"x1") - a.GetAttributeFloat(u"x2");
            y = a.GetAttributeFloat(u"y1") - a.GetAttributeFloat(u"y2");
        }
        a.SetVariableFloat(name, std::sqrt(x * x + y * y));
        break;
    }
    case kAbs: a.SetVariableFloat(name, std::fabs(FloatOf(a, u"value", u"name"))); break;
    case kClamp: {
        // The value always comes from name. A missing max or min stands as ±1e10, which leaves
        // ordinary values alone. min is applied last, so value 5 with max 3 and min 10 becomes 3
        // and then 10.
        float value = a.GetAttributeFloat(u"name");
        value = std::min(value, a.GetAttributeFloatOr(u"max", 1e10f));
        value = std::max(value, a.GetAttributeFloatOr(u"min", -1e10f));
        a.SetVariableFloat(name, value);
        break;
    }
    // Angles are in degrees, so sin of 90 gives 1. The result is stored as a double.
    case kSin: a.SetVariableDouble(name, std::sin(double(FloatOf(a, u"value", u"name")) * std::numbers::pi / 180)); break;
    case kCos: a.SetVariableDouble(name, std::cos(double(FloatOf(a, u"value", u"name")) * std::numbers::pi / 180)); break;
    case kTan: a.SetVariableDouble(name, std::tan(double(FloatOf(a, u"value", u"name")) * std::numbers::pi / 180)); break;
    case kAtan:
        // atan takes y then x and returns degrees in -180..180; for example, y=1 and x=0 give 90.
        a.SetVariableDouble(name, std::atan2(double(a.GetAttributeFloat(u"y")), double(a.GetAttributeFloat(u"x"))) * 180 / std::numbers::pi);
        break;
    case kRand: a.SetVariableFloat(name, RandFloatBetween(a.GetAttributeFloat(u"min"), a.GetAttributeFloat(u"max"))); break;
    case kRandInt: a.SetVariableInt(name, RandIntBetween(a.GetAttributeInt(u"min"), a.GetAttributeInt(u"max"))); break;
    // Numeric comparisons read only value1 and value2, with no fallback to name.
    case kEqual: setBool(a.GetAttributeFloat(u"value1") == a.GetAttributeFloat(u"value2")); break;
    case kNotEqual: setBool(a.GetAttributeFloat(u"value1") != a.GetAttributeFloat(u"value2")); break;
    case kLess: setBool(a.GetAttributeFloat(u"value1") < a.GetAttributeFloat(u"value2")); break;
    case kLessEqual: setBool(a.GetAttributeFloat(u"value1") <= a.GetAttributeFloat(u"value2")); break;
    case kGreater: setBool(a.GetAttributeFloat(u"value1") > a.GetAttributeFloat(u"value2")); break;
    case kGreaterEqual: setBool(a.GetAttributeFloat(u"value1") >= a.GetAttributeFloat(u"value2")); break;
    case kAnd: setBool(BoolOf(a, u"value1", u"name") && BoolOf(a, u"value2", u"value")); break;
    case kOr: setBool(BoolOf(a, u"value1", u"name") || BoolOf(a, u"value2", u"value")); break;
    // xor is true when exactly one of the two operands is true.
    case kXor: setBool(BoolOf(a, u"value1", u"name") != BoolOf(a, u"value2", u"value")); break;
    case kNot: setBool(!BoolOf(a, u"value", u"name")); break;
    // String comparisons order by code unit, so str-less-than with value1=10 and value2=9 gives 1.
    case kStrEqual: setBool(a.GetAttribute(u"value1") == a.GetAttribute(u"value2")); break;
    case kStrNotEqual: setBool(a.GetAttribute(u"value1") != a.GetAttribute(u"value2")); break;
    case kStrLess: setBool(a.GetAttribute(u"value1") < a.GetAttribute(u"value2")); break;
    case kStrLessEqual: setBool(a.GetAttribute(u"value1") <= a.GetAttribute(u"value2")); break;
    case kStrGreater: setBool(a.GetAttribute(u"value1") > a.GetAttribute(u"value2")); break;
    case kStrGreaterEqual: setBool(a.GetAttribute(u"value1") >= a.GetAttribute(u"value2")); break;
    case kAppend: a.SetVariable(name, TextOf(a, u"value1", u"name") + TextOf(a, u"value2", u"value")); break;
    case kSubstring:
        // length defaults to -1, which reads to the end of the text.
        a.SetVariable(name, Substring(a.GetAttribute(u"value"), a.GetAttributeInt(u"offset"), a.GetAttributeIntOr(u"length", -1)));
        break;
    // Counts the text's code units, capped at INT_MAX so that the cast to int cannot overflow.
    case kStrlen: a.SetVariableInt(name, int(std::min<size_t>(a.GetAttribute(u"value").size(), INT_MAX))); break;
    // The template comes from "template", or else from "name".
    case kFormat: a.SetVariable(name, Format(a, TextOf(a, u"template", u"name"))); break;
    case kLookup: Lookup(a, name); break;
    case kNone: break;
    }
    return true;
}

bool ScriptExpressions::FormatTakesOne(WStringView format, char kind) {
    // Scans the template the way a printf parser would: it skips %% escapes, flags, width,
    // precision and size prefixes, then classifies the conversion character. Each value-taking
    // conversion, and each '*', adds one to taken and records its kind. Example: "%5.2f" with 'f'
    // is true, but "%*d" with 'd' is false, because the '*' is a second value.
    int taken = 0;
    char takenKind = 0;
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != u'%') continue;
        // A lone % at the end stops the scan without counting anything.
        if (++i >= n) break;
        // %% writes a percent sign and takes no value.
        if (format[i] == u'%') continue;
        while (i < n && (format[i] == u'-' || format[i] == u'+' || format[i] == u' ' || format[i] == u'#' || format[i] == u'0'))
            ++i;
        auto number = [&] {
            if (i < n && format[i] == u'*') {
                ++taken;
                takenKind = '*';
                ++i;
                return;
            }
            while (i < n && format[i] >= u'0' && format[i] <= u'9') ++i;
        };
        number();
        if (i < n && format[i] == u'.') {
            ++i;
            number();
        }
        // Size prefixes, read as the formatter reads them ("I" may be followed by 64 or 32).
        while (i < n) {
            const char16_t c = format[i];
            if (c == u'h' || c == u'l' || c == u'w' || c == u'L' || c == u'q' || c == u'j' || c == u'z' || c == u't') {
                ++i;
            } else if (c == u'I') {
                ++i;
                if (i + 1 < n && ((format[i] == u'6' && format[i + 1] == u'4') || (format[i] == u'3' && format[i + 1] == u'2')))
                    i += 2;
            } else {
                break;
            }
        }
        // A directive cut off by the end of the template counts nothing for its conversion.
        if (i >= n) break;
        const char16_t conversion = format[i];
        char conversionKind = 0;
        switch (conversion) {
        case u'd': case u'i': case u'u': case u'o': case u'x': case u'X': conversionKind = 'd'; break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A': conversionKind = 'f'; break;
        case u's': case u'S': conversionKind = 's'; break;
        // These take a value of a kind that no caller here asks for, so any of them makes the
        // result false.
        case u'c': case u'C': case u'p': case u'n': conversionKind = '?'; break;
        default: break;  // written as it stands, takes nothing
        }
        if (conversionKind) {
            ++taken;
            takenKind = conversionKind;
        }
    }
    // takenKind holds the last kind counted, which is the only one when taken is 1.
    return taken == 1 && takenKind == kind;
}

// ---- analyze ---------------------------------------------------------------------------------

void ScriptExpressions::AnalyzeWidget(Animator& a, Widget& widget) {
    // Writes each measurement the command names a variable for. Most values are worked out first
    // and simply not stored when nobody asked for them.
    Writer out(a);
    auto* dynamic = dynamic_cast<DynamicWidget*>(&widget);
    // With "oscillation", only that track's position is written, and nothing else. It is 0 for an
    // unknown track or for a widget that is not dynamic.
    if (a.HasAttribute(u"oscillation")) {
        const OscillationTrack* track = dynamic ? dynamic->FindOscillation(a.GetAttribute(u"oscillation")) : nullptr;
        out.Float(u"timer", track ? track->GetPosition() : 0.0);
        return;
    }
    const float x = widget.mX, y = widget.mY;
    const int width = widget.mWidth, height = widget.mHeight;
    out.Float(u"x", x);
    out.Float(u"y", y);
    // Example: x=10 and width=30 give right 40 and center-x 25.
    out.Float(u"right", x + float(width));
    out.Float(u"bottom", y + float(height));
    out.Float(u"z", dynamic ? dynamic->mZ : 0.0f);
    out.Float(u"center-x", x + float(width) * 0.5f);
    out.Float(u"center-y", y + float(height) * 0.5f);
    // The screen conversion runs only when abs-x or abs-y is requested.
    if (out.Target(u"abs-x") || out.Target(u"abs-y")) {
        float screenX = 0, screenY = 0;
        widget.ToScreenCoords(screenX, screenY);
        out.Float(u"abs-x", screenX);
        out.Float(u"abs-y", screenY);
    }
    out.Int(u"width", width);
    out.Int(u"height", height);
    out.Int(u"depth", widget.mPriority);
    if (dynamic) {
        out.Float(u"opacity", dynamic->mOpacity);
        out.Float(u"angle", dynamic->mAngle);
        out.Int(u"frame", dynamic->mFrame);
        out.Float(u"frame-rate", dynamic->mFrameCycle.mPeriod);
        out.Float(u"frame-timer", dynamic->mFrameCycle.mTimer);
        // A widget without an image has no name, columns, rows or frames: 0 and empty text.
        const Image* image = dynamic->mImage;
        const int cols = image ? image->mNumCols : 0, rows = image ? image->mNumRows : 0;
        out.Text(u"image", ImageName(image));
        out.Int(u"cols", cols);
        out.Int(u"rows", rows);
        out.Int(u"frames", cols * rows);
        out.Float(u"scale-x", dynamic->mScaleX);
        out.Float(u"scale-y", dynamic->mScaleY);
        // A flip factor other than 1 is reported as flipped (1).
        out.Int(u"flip-x", dynamic->mFlipX != 1 ? 1 : 0);
        out.Int(u"flip-y", dynamic->mFlipY != 1 ? 1 : 0);
        const std::pair<const char16_t*, float> clips[] = {
            {u"abs-clip-x1", dynamic->mAbsClipX1}, {u"abs-clip-y1", dynamic->mAbsClipY1},
            {u"abs-clip-x2", dynamic->mAbsClipX2}, {u"abs-clip-y2", dynamic->mAbsClipY2},
            {u"rel-clip-x1", dynamic->mRelClipX1}, {u"rel-clip-y1", dynamic->mRelClipY1},
            {u"rel-clip-x2", dynamic->mRelClipX2}, {u"rel-clip-y2", dynamic->mRelClipY2}};
        for (const auto& [name, value] : clips) out.Float(name, value);
    }
    out.Int(u"changing", a.IsWidgetBusy(widget) ? 1 : 0);
    if (out.Target(u"x-ptr") || out.Target(u"y-ptr")) {
        // A handle is given only for a widget whose end this Animator hears of (its own widget,
        // or one it watches), so that its handles are released before it can be deleted.
        auto* removal = dynamic_cast<RemovalWidget*>(&widget);
        const bool tracked = &widget == a.GetOwnerWidget() || (removal && a.GetDispatch().IsWatching(removal));
        LiveValueRegistry& registry = LiveValueRegistry::Get();
        // An untracked widget gets handle 0 for both requests.
        out.Int(u"x-ptr", tracked ? registry.Register(&widget, &widget.mX) : 0);
        out.Int(u"y-ptr", tracked ? registry.Register(&widget, &widget.mY) : 0);
    }
    if (dynamic && (out.Target(u"offset-x") || out.Target(u"offset-y"))) {
        const DynamicWidget::Offset offset = dynamic->GetWobbleOffset();
        out.Float(u"offset-x", offset.x);
        out.Float(u"offset-y", offset.y);
    }
    // "opacity-timer-N": the phase of opacity wave N; 0 for a wave the widget does not have.
    static constexpr WStringView kOpacityTimer = u"opacity-timer-";
    // N is not known in advance, so every attribute of the current command is scanned for the
    // opacity-timer- prefix.
    const ScriptCommand* command = a.GetCurrentCommand();
    if (!dynamic || !command) return;
    for (const auto& [attribute, variable] : command->mAttributes) {
        // The attribute must be longer than the prefix, so "opacity-timer-" alone is skipped.
        if (attribute.size() <= kOpacityTimer.size() || attribute.compare(0, kOpacityTimer.size(), kOpacityTimer) != 0)
            continue;
        int index = -1;
        // A suffix that is not a number is skipped. With two waves, "opacity-timer-2" is out of
        // range and writes 0.
        if (!StringToInt(WStringView(attribute).substr(kOpacityTimer.size()), index)) continue;
        const auto& waves = dynamic->mOpacityWaves;
        a.SetVariableFloat(variable, index >= 0 && size_t(index) < waves.size() ? waves[size_t(index)].mPhase : 0.0f);
    }
}

void ScriptExpressions::AnalyzeButton(Animator& a, Widget& button) {
    // The same geometry as for a widget, without z, depth or screen coordinates. It adds the names
    // of the four state images, which are empty when the widget is not a ButtonWidget or a state
    // has no image.
    Writer out(a);
    const float x = button.mX, y = button.mY;
    const int width = button.mWidth, height = button.mHeight;
    out.Float(u"x", x);
    out.Float(u"right", x + float(width));
    out.Float(u"y", y);
    out.Float(u"bottom", y + float(height));
    out.Float(u"center-x", x + float(width) * 0.5f);
    out.Float(u"center-y", y + float(height) * 0.5f);
    out.Int(u"width", width);
    out.Int(u"height", height);
    const auto* images = dynamic_cast<const ButtonWidget*>(&button);
    out.Text(u"up-image", ImageName(images ? images->mNormalImage : nullptr));
    out.Text(u"down-image", ImageName(images ? images->mDownImage : nullptr));
    out.Text(u"over-image", ImageName(images ? images->mOverImage : nullptr));
    out.Text(u"disabled-image", ImageName(images ? images->mDisabledImage : nullptr));
}

void ScriptExpressions::AnalyzeImage(Animator& a) {
    Writer out(a);
    const Image* image = a.GetAttributeImageId(u"image");
    // frames is cols times rows; for example, 4 by 2 gives 8.
    const int cols = image ? image->mNumCols : 0, rows = image ? image->mNumRows : 0;
    out.Int(u"width", image ? image->GetWidth() : 0);
    out.Int(u"height", image ? image->GetHeight() : 0);
    out.Int(u"cols", cols);
    out.Int(u"rows", rows);
    out.Int(u"frames", cols * rows);
}

void ScriptExpressions::AnalyzeFont(Animator& a) {
    Writer out(a);
    Font* font = a.GetAttributeFont(u"font");
    WString text = a.GetAttribute(u"text");
    // A non-empty text is taken as a constant name unless lookup=false, in which case it is used
    // literally.
    if (!text.empty() && a.GetAttributeBoolOr(u"lookup", true)) text = Animator::GetConstantString(text);
    ScriptAppHost* host = GetScriptAppHost();
    // Every "[player]" is replaced by the host's player name, or removed when there is no host.
    text = Animator::ReplaceAllInString(text, u"[player]", host ? host->GetPlayerName() : WString());
    int widest = 0, height = 0;
    if (font) {
        // A Graphics with no target serves only for measuring. maxwidth defaults to 10000, and
        // widest receives the width reported by the call.
        Graphics measure(nullptr);
        measure.SetFont(font);
        height = measure.GetWordWrappedHeight(a.GetAttributeIntOr(u"maxwidth", 10000), text, &widest);
    }
    out.Int(u"width", widest);
    out.Int(u"height", height);
    out.Int(u"ascent", font ? font->GetAscent() : 0);
}

void ScriptExpressions::ApplyWhenDone(Animator& a, Widget& widget) {
    auto* dynamic = dynamic_cast<DynamicWidget*>(&widget);
    // Only dynamic widgets carry these flags; for any other widget the command does nothing.
    if (!dynamic) return;
    // Each runs at once when the widget is idle, and may remove it: nothing is read after.
    const bool hasRemove = a.HasAttribute(u"remove"), remove = a.GetAttributeBool(u"remove");
    const bool hasHide = a.HasAttribute(u"hide"), hide = a.GetAttributeBool(u"hide");
    const bool hasCrossfade = a.HasAttribute(u"stop-crossfading"), crossfade = a.GetAttributeBool(u"stop-crossfading");
    const bool hasRecursion = a.HasAttribute(u"stop-recursion"), recursion = a.GetAttributeBool(u"stop-recursion");
    if (hasHide) dynamic->SetHideWhenDone(hide);
    if (hasCrossfade) dynamic->SetStopCrossfadeWhenDone(crossfade);
    if (hasRecursion) dynamic->SetStopRecursionWhenDone(recursion);
    // remove is applied last, after every other flag has reached the widget.
    if (hasRemove) dynamic->SetRemoveWhenDone(remove);
}

#pragma once
// printf-style formatting with the Windows meaning of %s: in a wide format %s takes wide
// text, in a narrow format narrow text (%S is the other way round). Arguments are typed,
// so either kind of string is accepted and converted; missing arguments format as empty.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Text.h"

class FormatArg {
public:
    enum class Kind : uint8_t { Int, UInt, Double, Narrow, Wide, Pointer };

    template <class T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    FormatArg(T v) {
        if constexpr (std::is_enum_v<T>) {
            mKind = Kind::Int;
            mInt = static_cast<int64_t>(v);
        } else if constexpr (std::is_signed_v<T>) {
            mKind = Kind::Int;
            mInt = v;
        } else {
            mKind = Kind::UInt;
            mUInt = v;
        }
    }
    template <class T>
        requires std::is_floating_point_v<T>
    FormatArg(T v) : mKind(Kind::Double), mDouble(static_cast<double>(v)) {}
    FormatArg(const char* s) : mKind(Kind::Narrow), mNarrow(s), mLen(s ? std::char_traits<char>::length(s) : 0) {}
    FormatArg(const std::string& s) : mKind(Kind::Narrow), mNarrow(s.data()), mLen(s.size()) {}
    FormatArg(std::string_view s) : mKind(Kind::Narrow), mNarrow(s.data()), mLen(s.size()) {}
    FormatArg(const char16_t* s)
        : mKind(Kind::Wide), mWide(s), mLen(s ? std::char_traits<char16_t>::length(s) : 0) {}
    FormatArg(const WString& s) : mKind(Kind::Wide), mWide(s.data()), mLen(s.size()) {}
    FormatArg(WStringView s) : mKind(Kind::Wide), mWide(s.data()), mLen(s.size()) {}
    FormatArg(const void* p) : mKind(Kind::Pointer), mPointer(p) {}

    Kind kind() const { return mKind; }
    int64_t AsInt() const;
    double AsDouble() const;
    std::string_view AsNarrow() const { return mKind == Kind::Narrow && mNarrow ? std::string_view(mNarrow, mLen) : std::string_view(); }
    WStringView AsWide() const { return mKind == Kind::Wide && mWide ? WStringView(mWide, mLen) : WStringView(); }
    bool IsNullString() const { return (mKind == Kind::Narrow && !mNarrow) || (mKind == Kind::Wide && !mWide); }
    const void* AsPointer() const { return mKind == Kind::Pointer ? mPointer : nullptr; }

private:
    Kind mKind;
    union {
        int64_t mInt;
        uint64_t mUInt;
        double mDouble;
        const char* mNarrow;
        const char16_t* mWide;
        const void* mPointer;
    };
    size_t mLen = 0;
};

// The longest text a format produces; longer output is cut here.
constexpr size_t kMaxFormattedLength = 1310720;

WString FormatStringV(WStringView format, std::span<const FormatArg> args);
std::string FormatStringAV(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
WString StrFormat(WStringView format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatStringV(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <class... Args>
std::string StrFormat(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatStringAV(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// The wide and narrow forms under the names the rest of the code uses.
template <class... Args>
WString FormatString(WStringView format, const Args&... args) {
    return StrFormat(format, args...);
}
template <class... Args>
std::string FormatStringA(std::string_view format, const Args&... args) {
    return StrFormat(format, args...);
}

// Debug output: formats wide, narrows, and hands the text to the debug-output seam.
void OutputDebugWide(WStringView text);
template <class... Args>
void OutputDebugFormat(WStringView format, const Args&... args) {
    OutputDebugWide(StrFormat(format, args...));
}

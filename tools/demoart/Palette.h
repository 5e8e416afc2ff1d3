/*
 * Holds the shared colour constants for the art set. Each colour is built with Rgba::Hex in a
 * constant expression, so the whole palette exists at compile time. Code names colours through the
 * struct, for example Palette::Sea, rather than writing raw hex values.
 */
#pragma once
// The art set's colours: a sunny tropical palette shared by every picture, so the set reads as
// one place.
#include "tools/demoart/Rgba.h"

namespace demoart {

// Static constexpr data members are implicitly inline in C++17, so every file that includes this
// header uses the same constants without a separate definition.
struct Palette {
    static constexpr Rgba Ink = Rgba::Hex(0x3A2418);        // outlines of warm things
    static constexpr Rgba SkyTop = Rgba::Hex(0x39A7E8);
    static constexpr Rgba SkyLow = Rgba::Hex(0xBDEBFF);
    static constexpr Rgba SeaDeep = Rgba::Hex(0x127FB8);
    static constexpr Rgba Sea = Rgba::Hex(0x22B5D4);
    static constexpr Rgba Lagoon = Rgba::Hex(0x5FDCD8);
    static constexpr Rgba Foam = Rgba::Hex(0xF2FFFD);
    static constexpr Rgba Sand = Rgba::Hex(0xF5D9A0);
    static constexpr Rgba SandDark = Rgba::Hex(0xE2B874);
    static constexpr Rgba Leaf = Rgba::Hex(0x3FAE4A);
    static constexpr Rgba LeafDark = Rgba::Hex(0x23793A);
    static constexpr Rgba LeafLight = Rgba::Hex(0x8BD45B);
    static constexpr Rgba Trunk = Rgba::Hex(0xA8703F);
    static constexpr Rgba Wood = Rgba::Hex(0xC48444);
    static constexpr Rgba WoodLight = Rgba::Hex(0xE0A965);
    static constexpr Rgba WoodDark = Rgba::Hex(0x7D4A24);
    static constexpr Rgba Thatch = Rgba::Hex(0xE3B65C);
    static constexpr Rgba Coral = Rgba::Hex(0xFF6F61);
    static constexpr Rgba Sun = Rgba::Hex(0xFFD23F);
    static constexpr Rgba Orange = Rgba::Hex(0xFF9F1C);
    static constexpr Rgba Pink = Rgba::Hex(0xFF4F8B);
    static constexpr Rgba Purple = Rgba::Hex(0x8E5CD9);
    static constexpr Rgba Teal = Rgba::Hex(0x1BA39C);
    static constexpr Rgba Cream = Rgba::Hex(0xFFF4DC);
    static constexpr Rgba White = Rgba::Hex(0xFFFFFF);
    static constexpr Rgba Red = Rgba::Hex(0xE8333C);
    static constexpr Rgba Blue = Rgba::Hex(0x3B82F0);
    static constexpr Rgba Gold = Rgba::Hex(0xFFC02E);
    static constexpr Rgba Grey = Rgba::Hex(0x9AA3AD);
    static constexpr Rgba Night = Rgba::Hex(0x1B2450);
};

}  // namespace demoart

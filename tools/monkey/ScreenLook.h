#pragma once
// What a person sees of the running game: the screen in front, its name, and the things on
// screen a hand might go for (buttons, guests, spots, the shop's cards, anything else that
// takes the mouse), each with the rectangle in game coordinates where a press reaches it.
#include <string>
#include <vector>

#include "anim/ScreenName.h"

class MersenneTwister;
class NuvraAppBase;
class PlayResort;
class Station;
class Widget;
class WidgetManager;

struct Target {
    enum Kind { kButton, kCustomer, kSpot, kCard, kOther };
    Widget* widget = nullptr;
    Kind kind = kOther;
    float left = 0, top = 0, right = 0, bottom = 0;
    std::string label;     // for the log: "button play", "guest Bea#12", "spot massage/1", "card massage"
    bool inFront = false;  // part of the screen in front
    bool disabled = false;
};

// The active menu; before the flow has one, the logo or splash screen among the dialogs; else
// the newest dialog; null when there is none.
Widget* FrontScreen(NuvraAppBase& app);
// The widget's class name, demangled.
std::string ClassName(const Widget& widget);

// The widget as a target: what it is and where a press reaches it, clipped to the game area.
Target TargetOf(Widget& widget, const Widget* front, int width, int height);

// Everything visible in the tree that takes the mouse, in tree order, clipped to the game area.
std::vector<Target> CollectTargets(WidgetManager& manager, const Widget* front, int width, int height);

// Whether a press at the game point reaches the target: it lands on the target or inside it; a
// guest is reached on herself or through her spot only (a press on her bubble or her heart meter
// goes to them), a spot also through its guest.
bool Reaches(WidgetManager& manager, const Target& target, int x, int y);
// The middle of the target's rectangle.
void MiddleOf(const Target& target, int& x, int& y);
// A point of the target's rectangle where a press reaches it (its middle first, then a few at
// random); false when none of the tries does (the middle is given then).
bool FindPressPoint(WidgetManager& manager, const Target& target, MersenneTwister& dice, int& x, int& y);

// A point, in game coordinates, of what is drawn for the station (Station::ShowsAt: its pictures
// and its spots' press areas), as a person aims at it: anywhere on it, or with `rim` at its edge (a
// point of it, then on in one direction to the last point still on it). False when a few tries
// find none.
bool PicturePoint(const Station& station, MersenneTwister& dice, bool rim, int& x, int& y);

// Whether the widget is the ancestor or the widget itself.
bool IsInside(const Widget* widget, const Widget* ancestor);
// Whether a person sees the widget: it is in the tree, it and every widget above it are visible,
// and it or a widget under it draws a picture (words are pictures too) at an opacity one sees.
bool IsDrawn(const Widget* widget);
// A picture of the level's lesson (a widget its script named) is seen.
bool IsLessonNoteDrawn(const PlayResort& board);

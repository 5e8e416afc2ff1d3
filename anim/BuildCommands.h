#pragma once
// The script commands that build a screen: "add" in its button, image, plate ("textends"),
// text and counter ("template") forms, "add-rect", "play", the layers ("push-layer",
// "pop-layer"), the drawing order ("put-in-front", "put-behind"), "move" and "attach" of a
// script button, and the widget commands (anim/WidgetCommands.h). The slot of "overlay" in the
// creation stage is left for the screens.
void RegisterBuildCommands();

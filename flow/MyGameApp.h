#pragma once
// The game's application: "Palmoria" at 1024 x 768, with the build's product version. Its
// loading work adds the game's definitions, the minigames, the players' profiles and the
// localized texts to GameApp's; it makes the intro screens, the title screen, the game board,
// the standard buttons and the screen transition, and answers two typed codes of its own.
#include "shell/GameApp.h"

class MyGameApp : public GameApp {
public:
    MyGameApp();
    // Takes the screens down, saves the profiles (unless told not to) and clears them.
    ~MyGameApp() override;

    void LoadResources() override;
    int GetExtraLoadSteps() override { return 4; }
    void CreateBoard() override;
    // The standard large button: the images "Button" by state, the "large" fonts.
    ButtonWidget* MakeButton(int x, int y, const WString& label) override;
    // The standard button drawn as its label only, centred on x.
    ButtonWidget* MakeTextButton(int x, int y, const WString& label) override;
    Widget* MakeTransition(Menu* screen) override;
    void HandleTypedCode(const WString& text) override;
    TitleScreen* CreateTitleScreen() override;
    Menu* CreateLogoScreen() override;
    Menu* CreateSplashScreen(const WString& image) override;

    // The large label fonts by state and the constant "button_text_offset".
    static void SetLargeLabel(ButtonWidget& button);
};

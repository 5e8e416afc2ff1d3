/*
 * Supplies the game's own parts of the GameApp shell: the window size and required data files, the
 * extra loading steps, the board, the standard buttons, the transition, and the intro and title
 * screens. LoadResources runs the base loading, then constructs four objects in turn and bumps the
 * load counter after each. GetExtraLoadSteps returns the matching 4, so that count must change
 * whenever this list changes. The destructor takes things down in order: screens first, then
 * profiles, then resort descriptions.
 */
#include "flow/MyGameApp.h"

#include "data/Constants.h"
#include "data/Localization.h"
#include "data/MyLocalization.h"
#include "flow/DistributorScreen.h"
#include "flow/LogoScreen.h"
#include "flow/MyBoard.h"
#include "flow/MyTitleScreen.h"
#include "flow/ScreenTransition.h"
#include "gamedata/GameStats.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ResortDescription.h"
#include "platform/ProductVersion.h"
#include "render/Font.h"
#include "render/Fonts.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

MyGameApp::MyGameApp() : GameApp("Palmoria", platform::GetProductVersion(), 1024, 768) {
    // Without these the game would be an empty black window.
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml",
                          "properties/animations.xml"};
}

MyGameApp::~MyGameApp() {
    // The board writes the play time of the profile it counts for as it goes.
    TakeScreensDown();
    // A run can skip the save through mSaveProfilesOnExit; the profiles are cleared either way.
    if (mSaveProfilesOnExit) SaveProfiles();
    ClearProfiles();
    // The next game in this process reads the resorts anew rather than adding to these.
    ClearResortDescriptions();
}

void MyGameApp::LoadResources() {
    GameApp::LoadResources();
    GameStats game;
    BumpLoadCounter();
    MinigameStats minigames;
    BumpLoadCounter();
    ProfileManager profiles;
    BumpLoadCounter();
    MyLocalization texts;
    BumpLoadCounter();
}

void MyGameApp::CreateBoard() {
    GameApp::CreateBoard();
    auto* board = new MyBoard();
    mBoard = board;
    mWidgetManager->AddChild(board);
}

void MyGameApp::SetLargeLabel(ButtonWidget& button) {
    const char16_t* fonts[] = {u"large", u"large_over", u"large_down", u"large_disabled"};
    // The array's order is used as the state numbers 0 to 3, so it must follow ButtonWidget's
    // state order.
    for (int state = 0; state < 4; ++state) button.SetStateFont(Fonts::GetFont(fonts[state]), state);
    button.mLabelOffsetY = gConstants.Get(u"button_text_offset");
}

ButtonWidget* MyGameApp::MakeButton(int x, int y, const WString& label) {
    auto* button = new ButtonWidget(x, y, u"Button", label, false);
    SetLargeLabel(*button);
    // The label stands on one line, whatever the picture's width.
    button->mLabelWrapWidth = -1;
    return button;
}

ButtonWidget* MyGameApp::MakeTextButton(int x, int y, const WString& label) {
    ButtonWidget* button = MakeButton(x, y, label);
    // Clearing the state images leaves only the label, and the offset is zeroed so the text sits
    // at the top of its bounds.
    button->mNormalImage = nullptr;
    button->mOverImage = nullptr;
    button->mDownImage = nullptr;
    button->mLabelOffsetY = 0;
    // The bounds are sized to the label's text. For a label 120 wide and a font 30 high at x =
    // 500, the button spans 440 to 560 and reaches 30 rows down from y. With no font, the button
    // gets zero size.
    Font* font = button->mFont ? button->mFont : button->GetStateFont(ButtonWidget::STATE_NORMAL);
    const int width = font ? font->StringWidth(label) : 0;
    const int height = font ? font->GetHeight() : 0;
    button->SetBounds(float(x - width / 2), float(y), width, height);
    return button;
}

Widget* MyGameApp::MakeTransition(Menu* screen) { return new ScreenTransition(screen); }

void MyGameApp::HandleTypedCode(const WString& text) {
    GameApp::HandleTypedCode(text);
    // The base class sees every typed text first. The first code empties the localized texts and
    // loads them again through a fresh MyLocalization; the second saves the profiles at once.
    if (text == u"denquosh") {
        gLocalizedTexts.Clear();
        MyLocalization texts;
    } else if (text == u"kavrulen") {
        SaveProfiles();
    }
}

TitleScreen* MyGameApp::CreateTitleScreen() { return new MyTitleScreen(); }

Menu* MyGameApp::CreateLogoScreen() { return new LogoScreen(); }

Menu* MyGameApp::CreateSplashScreen(const WString& image) { return new DistributorScreen(image); }

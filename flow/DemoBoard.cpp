/*
 * Builds the demo screen from widgets and reacts to its two buttons. ShowMainMenu adds, in drawing
 * order, the optional background, two TextLine labels and the two buttons. The buttons report
 * clicks back to the board as their listener, and OnButtonClicked tells them apart by widget id.
 * The board only holds references to the app and the DemoContent, which must outlive it.
 */
#include "flow/DemoBoard.h"

#include "flow/DemoContent.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/NuvraAppBase.h"
#include "core/StrFormat.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PassiveWidget.h"

namespace {

// One line of text centred across the board; nothing without a font.
class TextLine : public Widget {
public:
    TextLine(Font* font, int width, int y, Color color, WString text)
        : mFont(font), mColor(color), mText(std::move(text)) {
        mMouseVisible = false;
        // Spans the whole board width, so half that width is its centre; without a font the line
        // has zero height.
        SetBounds(0, float(y), width, font ? font->GetHeight() : 0);
    }
    void Draw(Graphics& g) override {
        if (!mFont) return;
        g.SetFont(mFont);
        g.SetColor(mColor);
        // Placing the baseline at the ascent puts the top of the text at the widget's top.
        g.WriteString(mText, mWidth / 2, mFont->GetAscent());
    }
    void SetText(WString text) {
        mText = std::move(text);
        RequestRedraw();
    }

private:
    Font* mFont;
    Color mColor;
    WString mText;
};

}  // namespace

DemoBoard::DemoBoard(NuvraAppBase& app, const DemoContent& content) : mApp(app), mContent(content) {}

ButtonWidget* DemoBoard::AddButton(const WString& label, int y) {
    // Uses the board's current width, so the board must be sized before the buttons are added.
    auto* button = new ButtonWidget(label, mWidth / 2, y, mContent.buttonUp, mContent.buttonDown,
                                    mContent.buttonOver, nullptr);
    // Its sounds are the catalogue's "Highlight" and "Button".
    button->mListener = this;
    AddChild(button);
    return button;
}

void DemoBoard::ShowMainMenu() {
    if (mContent.background) AddChild(new PassiveWidget(0, 0, mContent.background, false));
    AddChild(new TextLine(mContent.titleFont, mWidth, 90, Color(255, 255, 255), u"Palmoria"));
    AddChild(new TextLine(mContent.textFont, mWidth, 170, Color(30, 40, 60),
                          u"The engine runs: press a button, or close the window."));
    mPlayButton = AddButton(u"Play a sound", 300);
    mQuitButton = AddButton(u"Quit", 380);
}

void DemoBoard::OnButtonClicked(int id) {
    // Both buttons are null until ShowMainMenu has run, hence the checks. The press count rises
    // even when no click sound was found.
    if (mPlayButton && id == mPlayButton->GetId()) {
        ++mPlays;
        if (mContent.clickSound >= 0) mApp.PlaySoundDefault(mContent.clickSound);
    } else if (mQuitButton && id == mQuitButton->GetId()) {
        mApp.Shutdown();
    }
}

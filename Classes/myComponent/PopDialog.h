// A yes/no question built from a layout ("popup_1.csb" unless another is given) whose box grows out of an
// origin node (or the centre of the design area) and shrinks back into it on an answer. At most one is
// open at a time.
//
//   PopDialog::showInNode(layer, "Start again?", restartButton, [this] { restart(); }, nullptr, "");
//
// The layout names its text "popup_text", its dimmed background "minigame1_bg", its box "minigame1_abs"
// and its buttons "popup_btn_yes" and "popup_btn_no". The back key passes on. Engine thread only.
#pragma once

#include "commonlayer/StudioLayer.h"

#include <functional>
#include <string>

namespace engine {
namespace ui {
class Text;
}
} // namespace engine

class PopDialog : public StudioLayer {
public:
    using Callback = std::function<void()>;

    // The open dialog, or null.
    static PopDialog* m_pPopDialog;

    // Opens one on the parent (z 200) and shows the text, unless one is open.
    static void showInNode(engine::Node* parent, const std::string& text, engine::Node* origin,
                           const Callback& yes, const Callback& no, const std::string& layoutPath);
    // Null (logged) when the layout does not load or lacks one of its nodes.
    static PopDialog* create(const std::string& layoutPath, engine::Node* origin);
    // Takes the open dialog away at once, without an answer.
    static void clearDialog();
    ~PopDialog() override;
    virtual bool init(const std::string& layoutPath, engine::Node* origin);

    void setYesBtnCall(const Callback& callback) { _onYes = callback; }
    void setNoBtnCall(const Callback& callback) { _onNo = callback; }
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, TouchType type) override;

    // The box grows from the origin to the centre of the design area, then the background fades in.
    void dialogShow(const std::string& text);
    // The background fades out, the box shrinks back to the origin, then the answer runs and the dialog
    // leaves. Only the first answer counts.
    void dialogClose(bool yes);
    engine::Vec2 getOriginPos() const { return _originPos; }

protected:
    PopDialog() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    engine::ui::Text* _text = nullptr;
    engine::Vec2 _originPos;
    engine::Node* _bg = nullptr;
    engine::Node* _box = nullptr;
    Callback _onYes;
    Callback _onNo;

private:
    // The box's place for a world point.
    engine::Vec2 inBoxParent(const engine::Vec2& world) const;

    bool _closing = false;
};

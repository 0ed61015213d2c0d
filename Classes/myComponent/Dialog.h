// A self-contained modal yes/no question from the layout "studio/ui/popup.csb": it animates in ("in"),
// takes every touch while open, and on a button animates out ("out") and tells its callback once before
// it removes itself. At most one is open at a time.
//
//   class Level : public DialogCallback {
//       void onDialogYes(Dialog*) override { leave(); }
//       void onDialogNo(Dialog*) override {}
//   };
//   Dialog::showDialog(layer, &level, DIALOG_TYPE_EXIT, "");
//   Dialog::showDialog(layer, &level, DIALOG_TYPE_CUSTOM, "Start again?");
//
// The callback is not owned: it must outlive the open dialog or be cleared with setCallback(nullptr).
// Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {
class ActionTimeline;
class Button;
class Text;
} // namespace ui
} // namespace engine

class Dialog;

class DialogCallback {
public:
    virtual ~DialogCallback() = default;
    virtual void onDialogYes(Dialog* dialog) = 0;
    virtual void onDialogNo(Dialog* dialog) = 0;
};

// The question a dialog asks.
enum DialogFuncType : int {
    DIALOG_TYPE_BACK = 101,
    DIALOG_TYPE_MAIN_MENU = 102,
    DIALOG_TYPE_MAP = 103,
    DIALOG_TYPE_EXIT = 104,
    // The caller's own text.
    DIALOG_TYPE_CUSTOM = 105,
};

class Dialog : public engine::Layer {
public:
    // Opens a dialog on the parent (z 200) unless one is open; answers the open one. Null (logged) when
    // there is no parent or the layout is unusable.
    static Dialog* showDialog(engine::Node* parent, DialogCallback* callback, int type,
                              const std::string& text);
    // The open dialog, or null.
    static Dialog* getOpenDialog();

    static Dialog* create();
    ~Dialog() override;
    bool init() override;

    virtual int getFuncType() const { return _funcType; }
    virtual void setFuncType(int type) { _funcType = type; }
    // The type and its question; only DIALOG_TYPE_CUSTOM takes the given text, an unknown type keeps the
    // text shown.
    void setDialogType(int type, const std::string& text);
    void setCallback(DialogCallback* callback) { _callback = callback; }
    void setContentText(const std::string& text);
    std::string getContentText() const;

protected:
    Dialog() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void dialogCallback(const std::string& name);

    engine::ui::Text* _text = nullptr;
    engine::RefPtr<engine::ui::ActionTimeline> _timeline;
    DialogCallback* _callback = nullptr;
    int _funcType = DIALOG_TYPE_BACK;

private:
    engine::ui::Button* _yes = nullptr;
    engine::ui::Button* _no = nullptr;
    NodeTouchListener _touchListener;
    // A button was pressed: the dialog is on its way out and answers nothing more.
    bool _closing = false;
};

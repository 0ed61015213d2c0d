/*
 * Turns the JSON description of a layout into a tree of nodes. For each object, readNode picks a
 * factory by its "kind", applies the fields common to all kinds, then the layout and audio
 * objects, and finally recurses into the children. A path is carried down the recursion so that a
 * fault can name the node it happened in. Faults leave by exception, and no function here catches
 * them.
 */
#include "LayoutNodeReader.h"

#include "DocumentFields.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
namespace ui {

namespace {

using json = Json;

Node* makeSprite(const DocumentFields& f) {
    const std::string image = f.string("image");
    Sprite* sprite = image.empty() ? nullptr : Sprite::create(image);
    // A picture that does not load was logged by the texture cache; the node stays, empty.
    return sprite ? sprite : Sprite::create();
}

Node* makeButton(const DocumentFields& f) {
    Button* button = Button::create(f.string("normal"), f.string("pressed"), f.string("disabled"));
    button->setTitleFontSize(f.number("titleFontSize", Text::DEFAULT_FONT_SIZE));
    button->setTitleColor(f.color3("titleColor", Color3B::WHITE));
    button->setTitleText(f.string("title"));
    return button;
}

Node* makeCheckBox(const DocumentFields& f) {
    CheckBox* box = CheckBox::create(f.string("background"), f.string("cross"));
    box->setSelected(f.boolean("selected", false));
    return box;
}

Node* makeText(const DocumentFields& f) {
    const float fontSize = f.number("fontSize", Text::DEFAULT_FONT_SIZE);
    // Checked before the text is created; a zero or negative size is a fault rather than something
    // to be corrected.
    if (fontSize <= 0)
        f.fail("fontSize", "a number above 0");
    Text* text = Text::create(f.string("text"), fontSize);
    text->setTextColor(f.color4("textColor", Color4B::WHITE));
    return text;
}

Node* makeLoadingBar(const DocumentFields& f) {
    LoadingBar* bar = LoadingBar::create(f.string("image"), f.number("percent", 0));
    const std::string direction = f.string("direction", "left");
    if (direction == "left")
        bar->setDirection(LoadingBar::Direction::LEFT);
    else if (direction == "right")
        bar->setDirection(LoadingBar::Direction::RIGHT);
    else
        f.fail("direction", "\"left\" or \"right\"");
    return bar;
}

// Shared by panels and scroll views, which are both handled as a Layout here.
void readPanelLook(Layout* panel, const DocumentFields& f) {
    panel->setBackgroundColor(f.color4("backgroundColor", Color4B::TRANSPARENT));
    panel->setBackgroundImage(f.string("backgroundImage"));
}

Node* makePanel(const DocumentFields& f) {
    Layout* panel = Layout::create();
    readPanelLook(panel, f);
    panel->setClippingEnabled(f.boolean("clipping", false));
    return panel;
}

Node* makeScrollView(const DocumentFields& f) {
    // "size" is the visible window and goes to create, while "innerSize" becomes the content size.
    // Without "innerSize" both are equal.
    const Size view = f.size("size", Size::ZERO);
    ScrollView* scroll = ScrollView::create(view);
    scroll->setContentSize(f.size("innerSize", view));
    readPanelLook(scroll, f);
    // Scroll views clip unless told otherwise, whereas panels default to no clipping.
    scroll->setClippingEnabled(f.boolean("clipping", true));
    scroll->setBounceable(f.boolean("bounce", true));
    const std::string direction = f.string("direction", "vertical");
    if (direction == "horizontal")
        scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    else if (direction == "vertical")
        scroll->setDirection(ScrollView::Direction::VERTICAL);
    else if (direction == "both")
        scroll->setDirection(ScrollView::Direction::BOTH);
    else
        f.fail("direction", "\"horizontal\", \"vertical\" or \"both\"");
    return scroll;
}

Node* makeColorLayer(const DocumentFields&) {
    return LayerColor::create(Color4B::WHITE);
}

// Ties a document's "kind" value to the function that creates the node and reads the fields
// special to that kind.
struct Kind {
    const char* name;
    Node* (*make)(const DocumentFields&);
};

// The lambdas capture nothing and so convert to plain function pointers; those that create a
// derived type spell out Node* because the return type must match exactly. A new kind needs an
// entry here and a mention in the message of makeKind.
const Kind kKinds[] = {
    {"node", [](const DocumentFields&) { return Node::create(); }},
    {"sprite", makeSprite},
    {"button", makeButton},
    {"checkbox", makeCheckBox},
    {"imageview", [](const DocumentFields& f) -> Node* { return ImageView::create(f.string("image")); }},
    {"text", makeText},
    {"loadingbar", makeLoadingBar},
    {"panel", makePanel},
    {"scrollview", makeScrollView},
    {"layer", [](const DocumentFields&) -> Node* { return Layer::create(); }},
    {"colorlayer", makeColorLayer},
};

Node* makeKind(const DocumentFields& f) {
    // A missing "kind" means a plain node. An unknown one is a fault, and as fail does not return,
    // no return statement follows it.
    const std::string kind = f.string("kind", "node");
    for (const Kind& entry : kKinds)
        if (kind == entry.name)
            return entry.make(f);
    f.fail("kind", "one of node, sprite, button, checkbox, imageview, text, loadingbar, panel, scrollview, "
                   "layer, colorlayer (found \"" +
                       kind + "\")");
}

// Most fallbacks are the node's current values, so a missing field keeps what the factory set up,
// for example the bottom-left anchor of a panel. The name is different: without the field it
// becomes empty.
void readGeometry(Node* node, const DocumentFields& f) {
    node->setName(f.string("name"));
    node->setTag(f.integer("tag", node->getTag()));
    // A scroll view is left out because makeScrollView has already used "size" for the window;
    // setting it here would overwrite the inner size.
    if (f.has("size") && !dynamic_cast<ScrollView*>(node)) {
        const Size size = f.size("size", Size::ZERO);
        // An explicit size takes the place of the content's own, so adapting is turned off before
        // the size is set.
        if (auto* widget = dynamic_cast<Widget*>(node))
            widget->ignoreContentAdaptWithSize(false);
        node->setContentSize(size);
    }
    node->setAnchorPoint(f.vec2("anchor", node->getAnchorPoint()));
    node->setIgnoreAnchorPointForPosition(f.boolean("ignoreAnchor", node->isIgnoreAnchorPointForPosition()));
    node->setPosition(f.vec2("position", node->getPosition()));
    // One number scales both axes, and a pair sets them separately.
    const Vec2 scale = f.pairOrNumber("scale", Vec2(node->getScaleX(), node->getScaleY()));
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setRotation(f.number("rotation", node->getRotation()));
    node->setVisible(f.boolean("visible", node->isVisible()));
    node->setOpacity(f.byte("opacity", node->getOpacity()));
    node->setColor(f.color3("color", node->getColor()));
    // A group fades and tints as one, as the timelines expect.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);

    if (auto* widget = dynamic_cast<Widget*>(node)) {
        widget->setTouchEnabled(f.boolean("touchEnabled", widget->isTouchEnabled()));
        widget->setEnabled(f.boolean("enabled", widget->isEnabled()));
    }
}

// Adds a layout parameter only when the "layout" object exists, so nodes without one are passed
// over by Helper::doLayout.
void readLayoutParameter(Node* node, const DocumentFields& f) {
    const json* layout = f.objectField("layout");
    if (!layout)
        return;
    DocumentFields l(*layout, f.place() + ", layout");
    LayoutParameter* parameter = LayoutParameter::forNode(node);
    if (const json* margin = l.objectField("margin")) {
        DocumentFields m(*margin, l.place() + ".margin");
        const struct {
            const char* key;
            LayoutParameter::Edge edge;
        } sides[] = {{"left", LayoutParameter::Edge::LEFT},
                     {"top", LayoutParameter::Edge::TOP},
                     {"right", LayoutParameter::Edge::RIGHT},
                     {"bottom", LayoutParameter::Edge::BOTTOM}};
        // A side is pinned by being present, not by its value: "left": 0 pins the left edge with
        // no gap, while leaving "left" out unpins it.
        for (const auto& side : sides)
            parameter->setEdgePinned(side.edge, m.has(side.key));
        parameter->setMargin(
            Margin(m.number("left", 0), m.number("top", 0), m.number("right", 0), m.number("bottom", 0)));
    }
    if (const json* percent = l.objectField("percentPosition")) {
        DocumentFields p(*percent, l.place() + ".percentPosition");
        parameter->setPositionPercent(Vec2(p.number("x", 0), p.number("y", 0)));
        // Each axis is switched on by its own key. With only "x": 0.5, x becomes half the parent's
        // width and y still follows its pins or its plain position.
        parameter->setPositionPercentEnabled(p.has("x"), p.has("y"));
    }
    if (const json* percent = l.objectField("percentSize")) {
        DocumentFields p(*percent, l.place() + ".percentSize");
        parameter->setSizePercent(Vec2(p.number("width", 0), p.number("height", 0)));
        parameter->setSizePercentEnabled(p.has("width"), p.has("height"));
        // A size taken from the parent must also replace the content's own, as with an explicit
        // "size".
        if (auto* widget = dynamic_cast<Widget*>(node))
            widget->ignoreContentAdaptWithSize(false);
    }
}

void readAudio(Node* node, const DocumentFields& f) {
    const json* audio = f.objectField("audio");
    if (!audio)
        return;
    DocumentFields a(*audio, f.place() + ", audio");
    // Checked first, because string would quietly turn a missing "file" into an empty path.
    a.require("file", "the sound to play");
    AudioComponent* component = AudioComponent::create();
    // Falls back to the node's name, which readGeometry must have set by now.
    component->setName(a.string("name", node->getName()));
    component->setFile(a.string("file"));
    component->setLoop(a.boolean("loop", false));
    // A refused component is reported as a name clash, as components are looked up on a node by
    // name.
    if (!node->addComponent(component))
        a.fail("name", "a name no other component of the node has");
}

// A node's step in a path: its name, or its place among its siblings when it has none.
std::string nodeLabel(const json& object, const std::string& unnamed) {
    // Runs before readNode has examined the child, so it tests the types itself instead of
    // throwing. A child that is not an object or has an unusable name gets its index as label.
    if (object.is_object() && object.contains("name") && object["name"].is_string() &&
        !object["name"].get<std::string>().empty())
        return object["name"].get<std::string>();
    return unnamed;
}

// Builds one node with its whole subtree. The path grows with each level: the third, unnamed child
// of "panel" under "root" is reported as "root/panel/[2]".
Node* readNode(const json& object, const std::string& path) {
    const std::string place = "node \"" + path + "\"";
    DocumentFields f(JsonReader::object(object, place), place);
    Node* node = makeKind(f);
    readGeometry(node, f);
    // Set before the caller adds this node to its parent, since addChild is called there without
    // an order.
    node->setLocalZOrder(f.integer("z", 0));
    readLayoutParameter(node, f);
    readAudio(node, f);

    // Children are read last and in document order; each one is complete, with its own children,
    // before it is added.
    if (const json* children = f.arrayField("children")) {
        // A scroll view's children go into its container.
        auto* scroll = dynamic_cast<ScrollView*>(node);
        Node* parent = scroll ? scroll->getContainer() : node;
        for (size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            parent->addChild(readNode(child, path + "/" + nodeLabel(child, "[" + std::to_string(i) + "]")));
        }
    }
    return node;
}

} // namespace

Node* readLayoutTree(const json& root) {
    // The root has no siblings to be numbered among, so an unnamed one is called "root" in
    // messages.
    return readNode(root, nodeLabel(root, "root"));
}

} // namespace ui
} // namespace engine

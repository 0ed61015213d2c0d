// The last activity: the model arrives with the hair of the style and dye scenes (rebuilt from the hair
// record), the player paints make-up on her face with the slot-painting tools, dresses her from the item grid
// (clothes, earrings, headwear and crowns, the crowns led by the tiaras saved in the tiara scene) and takes a
// photo of her in the booth; the finish tool goes back to the reception.
//
//   director->replaceScene(MakeUpScene::scene());
//
// Tools are known by their place on the shelf, (page, position), both from 1. The photo booth: the camera
// button asks for the storage permission; a grant captures the background and the content layer on the next
// frame into a picture of the "photo_box" size, shown 0.2 s later in the photo panel, whose download button
// saves it as a JPEG into the album folder "Tressory".
#pragma once

#include "depends/module/makeup/MakeUpLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/RenderTexture.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
class Texture2D;
namespace ui {
class ActionTimeline;
class Button;
class ImageView;
} // namespace ui
} // namespace engine

class GridView;
class ItemGridAdapter;
class UIButtonLayer;
struct HairColorShift;

class MakeUpScene : public MakeUpLayer {
public:
    static constexpr const char* kToolTable = "content/makeup/MakeConfig.csv";
    static constexpr const char* kAlbumFolder = "Tressory";
    static constexpr int kPermissionCode = 1;
    static constexpr int64_t kStoragePermission = 0x800000;

    static engine::Scene* scene();
    CREATE_FUNC(MakeUpScene);
    ~MakeUpScene() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>* names) override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void changeGridData(const std::string& category) override;
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    bool touchTool(Tool*) override { return true; }
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void onButtonClick(engine::Ref* sender, TouchType type) override;

    void initHairFix();
    void initHair5Piece(int piece);
    void initEffectVoicePath();
    engine::Vector<engine::Node*> loadDIYItemData();
    void updateRouge(Tool* tool);
    void updateEyelash(Tool* tool, int colour);
    void changeEyeShadowBrush(long n);
    void itemResetTargetPath(const std::string& category, long n);
    void itemChangeBoneShin(const std::string& slotName, const std::string& category, long n);
    void delayPlayEffect();

    // The photo booth.
    void initNextButton();
    void initPhotoShowWidget();
    void onPermissionGrantedResult(int code, bool granted);
    void takePhoto();
    void saveToPhotoAlbum(engine::RenderTexture* texture);

    // The tool's {page, position}; {0, 0} off the shelf.
    std::pair<int, int> placeOf(const Tool* tool) const;
    Tool* toolAt(int page, int position) const;
    engine::ui::ImageView* getGridPanel() const { return gridPanel; }
    GridView* getItemGrid() const { return itemGrid; }
    UIButtonLayer* getButtonBar() const { return buttonBar; }
    bool hasGridItems() const { return gridHasItems; }
    const std::vector<std::string>& getDiyCrownImages() const { return diyCrownImages; }
    engine::ui::Button* getPhotoButton() const { return photoButton; }
    engine::Node* getPhotoWidget() const { return photoWidget; }
    engine::RenderTexture* getPhoto() const { return photo.get(); }
    engine::EventListenerTouchOneByOne* getPhotoTouchListener() const { return photoTouchListener.get(); }
    static bool isTakingPhoto() { return takingPhoto; }

    // The praise line groups, by the tool's place; "" for a release that says nothing.
    enum VoiceGroup { k2x, k3x, k4a, k4b, k5x, k6x, kLip, kItem, kVoiceGroupCount };

protected:
    MakeUpScene() = default;

private:
    // The group a release of the tool plays, or -1.
    int voiceGroupOf(Tool* tool) const;
    void scrollGridBack();
    void rerunClickEffect(Tool* tool);
    void closePhoto();
    void showPhoto();

    bool gridHasItems = false;
    bool firstEntry = true;
    bool voiceReady = true;
    Tool* lastTappedTool = nullptr;
    UIButtonLayer* buttonBar = nullptr;
    std::vector<std::string> voiceGroups[kVoiceGroupCount];
    std::vector<std::string> diyCrownImages;
    std::vector<std::string> diyCrownIcons;
    engine::ui::Button* photoButton = nullptr;
    GridView* itemGrid = nullptr;
    engine::ui::ImageView* gridPanel = nullptr;
    engine::RefPtr<ItemGridAdapter> itemAdapter;
    engine::Node* photoWidget = nullptr;
    // The dark layer under the photo panel that carries its touch listener.
    engine::Node* photoDark = nullptr;
    engine::ui::ActionTimeline* photoTimeline = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> photoTouchListener;
    bool photoListening = false;
    engine::RefPtr<engine::RenderTexture> photo;
    // The photo now shown was saved: a second download of it writes nothing.
    bool photoSaved = false;
    int itemClickCount = 0;

    static bool takingPhoto;
    static bool savingPhoto;
};

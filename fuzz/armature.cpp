// Armature files: every armature made and every animation played through frames of different lengths.
#include "Stage.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"

#include "armature/ArmatureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::armature;
    fuzz::Stage& stage = fuzz::stage();
    const std::string path = fuzz::writeInput("fuzz.ExportJson", data, size);
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addArmatureFileInfo(path);
    for (const auto& data :
         readArmatureDocument(std::string(reinterpret_cast<const char*>(data), size), path)) {
        Armature* armature = Armature::create(data->name);
        if (!armature)
            continue;
        for (const auto& [name, movement] : data->movements) {
            armature->getAnimation()->play(name);
            for (float dt : {1.f / 60, 0.5f, 0.f, 5.f, 1e6f})
                armature->update(dt);
        }
        stage.show(armature);
    }
    manager->removeArmatureFileInfo(path);
    stage.step(); // the frame that drains what the input made
    return 0;
}

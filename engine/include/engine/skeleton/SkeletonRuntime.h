// The whole skeleton runtime in one include.
#pragma once

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SkinnedMeshAttachment.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"
#include "engine/skeleton/SlotDrawData.h"

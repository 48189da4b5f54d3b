#pragma once
// Every model builder of the game in one include: soldiers and their animator, trucks,
// helicopters and parachutes, the five rifles and their clips, and the scenery pieces.

#include "RifleClips.h"
#include "RifleModels.h"
#include "SceneryModels.h"
#include "SoldierAnimation.h"
#include "SoldierModel.h"
#include "VehicleModels.h"

// Everything the game needs of the machine.
#pragma once

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/places.h"
#include "platform/system.h"

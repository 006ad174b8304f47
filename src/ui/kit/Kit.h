#pragma once

// What nearly every view needs. The other headers of the kit are included where they are used.

#include "ui/kit/Button.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/Label.h"
#include "ui/kit/Scroll.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/TextField.h"
#include "ui/kit/UltrabeamMenu.h"

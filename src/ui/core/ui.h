#pragma once

// Everything a view needs of the ui core.

#include "ui/core/badge.h"
#include "ui/core/buttons.h"
#include "ui/core/carousel.h"
#include "ui/core/content.h"
#include "ui/core/controllers.h"
#include "ui/core/element.h"
#include "ui/core/html.h"
#include "ui/core/icons.h"
#include "ui/core/inputs.h"
#include "ui/core/layout.h"
#include "ui/core/lists.h"
#include "ui/core/node.h"
#include "ui/core/pages.h"
#include "ui/core/picture_view.h"
#include "ui/core/refresh_list.h"
#include "ui/core/screen.h"
#include "ui/core/style.h"
#include "ui/core/value.h"
#include "ui/core/video.h"

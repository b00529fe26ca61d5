#pragma once

enum class LiveLeaderAction { action };  // nothing sends it

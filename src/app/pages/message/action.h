#pragma once

enum class MessageAction { action, clickTab, changeTab };

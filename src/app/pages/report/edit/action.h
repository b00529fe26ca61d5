/*
 * The single action of the edit page, which changes nothing there.
 */
#pragma once

enum class ReportEditAction { action };

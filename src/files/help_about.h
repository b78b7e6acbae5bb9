#pragma once

#include <QString>
#include <cstdint>

struct AppContext;

// The version the about box names; the help's version history ends with it.
inline constexpr char spanlox_version[] = "2.2";
inline constexpr char spanlox_release_date[] = "December 2026";

// Opens and closes the help window and the about box, both modal: action 1
// shows Help, 2 closes it, 3 shows About, 4 closes it; any other action
// does nothing. `screen` names the calling screen ("loading" or
// "calculations", empty when closing) and changes nothing.
void show_help_about(AppContext& ctx, const QString& screen, int16_t action);

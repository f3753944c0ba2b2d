#pragma once

namespace vorn::ui {

// Makes the user's locale the default for numbers; an unset (C/POSIX) locale becomes Danish,
// the program's own language.
void useUserLocale();

} // namespace vorn::ui

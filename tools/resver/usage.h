// The help text of resver.
#pragma once

namespace resver {

// Every command with its arguments, the options and the exit statuses.
extern const char kUsage[];

}  // namespace resver

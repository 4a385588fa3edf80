#pragma once

// The resource ids intro.exe's resource script (packaging/windows/intro.rc.in) and the
// window code share: a macro, as the resource compiler reads no C++.
#define introIconId 1

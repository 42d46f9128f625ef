#pragma once
// The platform's device-context handle type, named without including the platform headers,
// so that the button records and their drawing interface stay portable. With the platform's
// strict handle types (the default), this is the very type HDC stands for.
struct HDC__;
using DeviceContext = HDC__*;

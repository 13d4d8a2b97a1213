// The content builders' functions of liveqr._liveqr (content.cpp).
#pragma once

#include <pybind11/pybind11.h>

void BindContent(pybind11::module_& m);

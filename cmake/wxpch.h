// Precompiled header shared by every wx target.
#pragma once
#include <wx/wx.h>
#include <wx/aui/aui.h>
#include <wx/docview.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <string>
#include <vector>
#include <memory>

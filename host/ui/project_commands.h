// File Open, Save, Save As and the recent-file entries of the main frame,
// carried out by the project flow of host/core.
#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace qrv::host {

class CMainFrame;
class ProjectFlow;
class ProjectHost;

// The process's project commands (dialogs and message boxes on the frame).
ProjectFlow& Projects();
// The open module documents as the project commands save and open them.
ProjectHost& ProjectDocuments();

// Once the frame exists: shows the stored recent files in the File menu and
// routes their entries to the project flow. A file named on the command line
// is not opened: start-up processes no shell command.
void StartProjectCommands(CMainFrame& frame);

// The test-script commands of the project flow (answers to its questions,
// paths for its choosers, dumps of its state), before a script starts.
void AddProjectTestCommands();

// A message box of the host; during a scripted test run it is recorded
// instead, so that the script never waits for a click.
void ShowHostNotice(wxWindow* parent, const std::string& text, long style);

}  // namespace qrv::host

/*
 * Reads and fills a GTK file chooser through its widget pointer. The widget's type is checked
 * before any chooser call, so null or another kind of dialog yields false, an empty string or no
 * action.
 */
#include "common/ui/toolkit/automation/file_chooser.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

bool IsFileChooser(GtkWidget* dialog) { return dialog && GTK_IS_FILE_CHOOSER(dialog); }

bool ChooserSaves(GtkWidget* chooser) {
  return IsFileChooser(chooser) &&
         gtk_file_chooser_get_action(GTK_FILE_CHOOSER(chooser)) == GTK_FILE_CHOOSER_ACTION_SAVE;
}

std::string ChosenFile(GtkWidget* chooser) {
  if (!IsFileChooser(chooser)) return "";
  // GTK hands over a newly allocated string, or null without a file; it is copied before g_free,
  // which accepts null.
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
  const std::string chosen = name ? name : "";
  g_free(name);
  return chosen;
}

std::string ChooserFilterName(GtkWidget* chooser) {
  if (!IsFileChooser(chooser)) return "";
  GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser));
  // This name belongs to the filter, so it is not freed.
  const char* text = filter ? gtk_file_filter_get_name(filter) : nullptr;
  return text ? text : "";
}

void GiveChooserFile(GtkWidget* chooser, const std::string& path) {
  if (!IsFileChooser(chooser)) return;
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
  const std::size_t slash = path.find_last_of('/');
  if (ChooserSaves(chooser)) {
    // For /a/b.blx the folder is /a and the name b.blx. They are set apart because a file to be
    // saved need not exist yet.
    gtk_file_chooser_set_current_folder(files, path.substr(0, slash).c_str());
    gtk_file_chooser_set_current_name(files, path.substr(slash + 1).c_str());
  } else {
    gtk_file_chooser_set_filename(files, path.c_str());
  }
}

}  // namespace qrv::toolkit

// The toolkit's own types as the rest of the program names them: declared
// only, as wx declares GtkWidget, so that no file outside this folder needs
// the toolkit's headers.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkWindow GdkWindow;
struct _XDisplay;

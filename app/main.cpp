/*
 * Gives the process's entry point to the toolkit, which creates a VelmoraApp and runs its OnInit.
 */
#include "app/VelmoraApp.h"

wxIMPLEMENT_APP(VelmoraApp);

#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::initLanguage()
{
    langmatrix[0][0] = langmatrix[0][1] = "Velmora";
}

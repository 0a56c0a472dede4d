// The content of the UI text table: every title, label, tooltip, menu item,
// HTML piece and message the program shows, in English (column 0) and
// Romanian (column 1).
//
// This file is UTF-8; the narrow literals below are UTF-8 and go into the
// table through wxString::FromUTF8, so the Romanian letters arrive exactly.
// Romanian uses the comma-below letters ș ț Ș Ț, never the cedilla forms.
//
// Rows are looked up by number all over the program; a row that is not
// listed here stays empty in both columns. Some rows are listed with empty
// texts on purpose: their readers show nothing there.

#include <string>

#include "mainwindow/TextTable.h"
#include "mainwindow/VelmoraMain.h"

namespace
{
// The two rows that are put together when the table is filled.
const int kAboutDetailsRow = 182;
const int kTaskLimitRow = 205;

struct TextRow {
    int row;
    const char* english;
    const char* romanian;
};

// A null text marks a row that is composed at fill time.
const TextRow kRows[] = {
    // Main window, task grid and tool buttons (6 and 7 also in the tray menu).
    {0, "Velmora", "Velmora"},
    {1, "1.0.0", "1.0.0"},
    {6, "Set timer", "Setează temporizator"},
    {7, "Start stopwatch", "Pornește cronometru"},
    {8, "Pause/continue current task", "Pauză/continuare sarcină curentă"},
    {9, "Stop current task", "Oprește sarcina curentă"},
    {10, "Clear", "Golește"},
    {11, "Application settings", "Setările aplicației"},
    {12, "Minimize to tray", "Minimizează în zona de notificare"},
    {13, "Change window mode", "Schimbă modul ferestrei"},
    {14, "Compact mode", "Mod compact"},
    {15, "Expand mode", "Mod extins"},
    {16, "Edit", "Editează"},
    {17, "Delete", "Șterge"},
    {18, "About application", "Despre aplicație"},
    {19, "Stop alarm's triggered sound", "Oprește sunetul alarmei declanșate"},
    {20, "Change description of the task", "Schimbă descrierea sarcinii"},
    {21, "Start", "Pornește"},
    {26, "Type", "Tip"},
    {27, "Creation date", "Data creării"},
    {28, "Status", "Stare"},
    {29, "Stage", "Etapă"},
    {30, "Task description", "Descrierea sarcinii"},
    {31, "Stopwatch", "Cronometru"},
    {32, "Timer", "Temporizator"},
    {33, "Finished", "Terminat"},
    {34, "Stopped", "Oprit"},
    {35, "Paused", "În pauză"},
    {36, "Running", "În curs"},

    // Task editor, counter captions and the alarm message window.
    {41, "Apply", "Aplică"},
    {42, "Cancel", "Anulează"},
    {43, "Close", "Închide"},
    {44, "Timer Settings", "Setări temporizator"},
    {45, "Set date", "Setează data"},
    {46, "Set time", "Setează ora"},
    {47, "Hour", "Ora"},
    {48, "Minute", "Minut"},
    {49, "Second", "Secundă"},
    {50, "Timer description", "Descriere temporizator"},
    {51, "", ""},
    {52, "", ""},
    {53, "Message", "Mesaj"},
    {54, "Show text message", "Afișează un mesaj text"},
    {55, "", ""},
    {56, "", ""},
    {57, "", ""},
    {58, "Media", "Multimedia"},
    {59, "Play media", "Redă media"},
    {60, "Play beep", "Redă un bip"},
    {61, "Hz", "Hz"},
    {62, "Miliseconds", "Milisecunde"},
    {63, "Play sound", "Redă sunetul"},
    {64, "Play sound from file", "Redă sunet din fișier"},
    {65, "Browse", "Răsfoiește"},
    {66, "Media options", "Opțiuni media"},
    {67, "Repeat media", "Repetă media"},
    {68, "Render time (s)", "Durată redare (s)"},
    {69, "", ""},
    {70, "", ""},
    {71, "", ""},
    {72, "", ""},
    {73, "Execute", "Execută"},
    {74, "Run a program or a script", "Rulează un program sau un script"},
    {75, "Browse program", "Alege programul"},
    {76, "Parameters:", "Parametri:"},
    {77, "Execute commands in Command Prompt", "Execută comenzi în linia de comandă"},
    // The editor recognises this hint in either language, so both texts must
    // stay exactly as they are.
    {78,
     "*One command per line (multiple cmds can be combined by using the & operator).\n"
     "** Each command is executed independently of the rest of the commands.",
     "* O singură comandă per linie (se pot îmbina multiple comenzi prin folosirea "
     "operatorului &).\n"
     "** Fiecare comandă este executată independent de restul comenzilor."},
    {79, "Execute an action", "Execută o acțiune"},
    {80, "Logoff", "Logoff"},
    {81, "Lock PC", "Blocare PC"},
    {82, "Shutdown", "Oprire"},
    {83, "Restart", "Repornire"},
    {84, "Hibernate", "Hibernare"},
    {85, "", ""},
    {86, "", ""},
    {87, "", ""},
    {88, "", ""},
    {89, "", ""},
    {90, "Open document with the associated program for its type",
     "Deschide documentul cu programul asociat tipului său"},
    {91, "Open", "Deschide"},
    {92, "Open internet resource in browser", "Deschide resursa de internet în browser"},
    {93, "* One link per line", "* Un singur link per linie"},
    {94, "", ""},
    // Captions of the years, months, days, hours, minutes, seconds counters.
    {95, "Y", "A"},
    {96, "M", "L"},
    {97, "D", "Z"},
    {98, "H", "O"},
    {99, "M", "M"},
    {100, "S", "S"},
    {101, "Start date", "Data de început"},
    {102, "Trigger date", "Data declanșării"},

    // Settings window.
    {121, "Settings", "Setări"},
    {122, "Language", "Limbă"},
    {123, "Automatically check for new version", "Verifică automat dacă există o versiune nouă"},
    {124, "Start the application with Windows", "Pornește aplicația odată cu Windows"},
    {125, "Run the application with administrator rights",
     "Rulează aplicația cu drepturi de administrator"},
    {126, "Date & Time format", "Format dată și oră"},
    {127, "", ""},
    {128, "", ""},
    {129, "", ""},
    {130, "", ""},
    {131, "", ""},
    {132, "", ""},
    // Language names: row 136 + n names language n. The settings window lists
    // them up to the first empty row, so 138 must stay empty.
    {136, "English", "Engleză"},
    {137, "Romanian", "Română"},
    {156, "dd/mm/yy", "dd/mm/yy"},
    {157, "dd/mm/yyyy", "dd/mm/yyyy"},
    {158, "mm/dd/yy", "mm/dd/yy"},
    {159, "mm/dd/yyyy", "mm/dd/yyyy"},
    {160, "", ""},
    {161, "", ""},
    {162, "", ""},
    {163, "", ""},
    {164, "", ""},
    {165, "", ""},
    {166, "", ""},
    {167, "", ""},
    {168, "Save", "Salvează"},
    {169, "Cancel", "Anulează"},

    // The About page: rows 181 to 184 joined make one HTML document.
    {180, "About", "Despre"},
    {181,
     "<html><head><title>About</title><meta charset=\"UTF-8\"></head><body>"
     "<font size=\"3\" color=\"red\"></font><br/>",
     "<html><head><title>Despre</title><meta charset=\"UTF-8\"></head><body>"
     "<font size=\"3\" color=\"red\"></font><br/>"},
    {kAboutDetailsRow, nullptr, nullptr},
    {183,
     "<font size=\"4\"><u>Development tools used</u>:</font><br/><br/>"
     "<font size=\"3\" color=\"red\"> - Code::Blocks 17.12<br/> - wxWidgets 3.1.1<br/></font><br/>",
     "<font size=\"4\"><u>Instrumente de dezvoltare folosite</u>:</font><br/><br/>"
     "<font size=\"3\" color=\"red\"> - Code::Blocks 17.12<br/> - wxWidgets 3.1.1<br/></font><br/>"},
    {184,
     "<font size=\"4\"><u>Resources used</u>:</font><br/><br/>"
     "<font size=\"3\" color=\"red\"> - Icons' source: "
     "the program's own drawings, made for Velmora and distributed with it under the same terms"
     "<br/> - Songs' source: the media files incorporated in the Windows operating system "
     "(located in <i>%windir%\\media</i>)</font></body><html>",
     "<font size=\"4\"><u>Resurse folosite</u>:</font><br/><br/>"
     "<font size=\"3\" color=\"red\"> - Sursă pictograme: "
     "desene proprii ale programului, realizate pentru Velmora și distribuite împreună cu "
     "acesta în aceleași condiții"
     "<br/> - Sursă melodii: fișierele media încorporate în cadrul sistemului de operare "
     "Windows (localizate în folderul <i>%windir%\\media</i>)</font></body><html>"},
    {185, "</font><br/>", "</font><br/>"},
    {186, "</body><html>", "</body><html>"},

    // Update notice window.
    {190, "New version is available", "Este disponibilă o versiune nouă"},
    {191, "<b>A new version of the program is available.</b><br/>",
     "<b>Este disponibilă o versiune nouă a programului.</b><br/>"},
    {192, "Don't show this message again", "Nu mai afișa acest mesaj"},
    {193, "Download the new version", "Descarcă versiunea nouă"},
    {194, "Not now", "Nu acum"},

    // Message-box captions, the task-limit message and the command report.
    {200, "Notification", "Notificare"},
    {201, "Info", "Info"},
    {202, "Alert", "Alertă"},
    {203, "Message", "Mesaj"},
    {204, "Error", "Eroare"},
    {kTaskLimitRow, nullptr, nullptr},
    {206, "Command/ commands execution report", "Raport de execuție a comenzii/ comenzilor"},
    {207, "status code: ", "cod de stare: "},
    {208, "RESULT:", "REZULTAT:"},
    {209, "ERROR:", "EROARE:"},
    {210, "Command:", "Comandă:"},
    {211, "Execution outputs and/ or errors:", "Rezultatele și/ sau erorile execuției:"},

    // Task editor messages and the alarm message window's title.
    {220, "The moment for triggering the alarm must be set in the future",
     "Momentul declanșării alarmei trebuie să fie în viitor"},
    {221, "Alarm clock triggered", "Alarmă declanșată"},
    {222, "The selected audio (.wav) file does not exists",
     "Fișierul audio (.wav) selectat nu există"},
    {223, "The selected program does not exists", "Programul selectat nu există"},
    {224, "The selected document does not exists", "Documentul selectat nu există"},

    // Stopwatch description window.
    {250, "Stopwatch settings", "Setări cronometru"},
    {251, "Enter stopwatch description", "Introduceți descrierea cronometrului"},
    {252, "", ""},

    // Tray.
    {261, "Show application", "Afișează aplicația"},
    {262, "Exit", "Ieșire"},
    {263, "Velmora: free stopwatch and alarm clock",
     "Velmora: cronometru și ceas deșteptător gratuit"},
};

// The "Application details" section of the About page. The version always
// comes from the English column: it is the same text in every language.
wxString AboutDetails(int language)
{
    const wxString version = langmatrix[1][0];
    if (language == 0) {
        return wxString::FromUTF8(
                   "<font size=\"4\"><u>Application details</u>:</font><br/><br/>"
                   "<font size=\"3\" color=\"red\">Version: ") +
               version +
               wxString::FromUTF8(
                   "<br/>"
                   "Terms of use: free to use and to share, without any warranty<br/>"
                   "Languages: English, Romanian<br/>Compatibility: Windows 10/8/7<br/>"
                   "Developed by: the Velmora developers<br/>"
                   "Contact: see the project page<br/>"
                   "</font><br/>");
    }
    return wxString::FromUTF8(
               "<font size=\"4\"><u>Detalii aplicație</u>:</font><br/><br/>"
               "<font size=\"3\" color=\"red\">Versiune: ") +
           version +
           wxString::FromUTF8(
               "<br/>"
               "Condiții de utilizare: gratuit pentru folosire și distribuire, fără nicio "
               "garanție<br/>"
               "Limbi: Engleză, Română<br/>Compatibilitate: Windows 10/8/7<br/>"
               "Dezvoltat de: dezvoltatorii Velmora<br/>"
               "Contact: vezi pagina proiectului<br/>"
               "</font><br/>");
}

// The task-limit message; it names the limit in force when the table is filled.
wxString TaskLimitMessage(int language)
{
    const wxString number = wxString::Format("%d", MAXTASKS);
    const char* head =
        language == 0 ? "The number of tasks that can be managed by the program is restricted to "
                      : "Numărul de sarcini care pot fi gestionate de aplicație este limitat la ";
    return wxString::FromUTF8(head) + number + "!";
}

struct FileTextPair {
    const char* english;
    const char* romanian;
};

// In the order of FileText.
const FileTextPair kFileTexts[] = {
    {"The file\n%s\ncould not be saved: %s.\nChanges will not be kept while this lasts.",
     "Fișierul\n%s\nnu a putut fi salvat: %s.\nModificările nu se păstrează cât timp durează "
     "această situație."},
    {"The tasks file\n%s\ncould not be read. So that nothing in it is lost, it will be kept "
     "as\n%s\nand the tasks of this session will be saved in a new file.",
     "Fișierul de sarcini\n%s\nnu a putut fi citit. Pentru ca nimic din el să nu se piardă, va fi "
     "păstrat ca\n%s\niar sarcinile acestei sesiuni vor fi salvate într-un fișier nou."},
    {"The settings file\n%s\ncould not be read, so the settings start from their defaults. So "
     "that nothing in it is lost, it will be kept as\n%s\nwhen the settings are first saved.",
     "Fișierul de setări\n%s\nnu a putut fi citit, așa că setările pornesc de la valorile "
     "implicite. Pentru ca nimic din el să nu se piardă, va fi păstrat ca\n%s\nla prima salvare "
     "a setărilor."},
    {"The tasks file\n%s\nholds more than the task list takes in:\nTasks past the limit of 100: "
     "%d\nLines that are no task: %d\nSo that nothing in it is lost, it will be kept as\n%s\nbefore "
     "the tasks of this session are saved.",
     "Fișierul de sarcini\n%s\nconține mai mult decât primește lista de sarcini:\nSarcini peste "
     "limita de 100: %d\nRânduri care nu sunt sarcini: %d\nPentru ca nimic din el să nu se "
     "piardă, va fi păstrat ca\n%s\nînainte ca sarcinile acestei sesiuni să fie salvate."},
    {"Velmora is already running on the data folder\n%s\nbut does not answer: it may be "
     "another user's, or stopped. Only one instance at a time may use a data folder, so this one "
     "does not start.",
     "Velmora rulează deja pe dosarul de date\n%s\ndar nu răspunde: poate fi a altui utilizator "
     "sau oprită. Un dosar de date poate fi folosit de o singură instanță odată, așa că aceasta nu "
     "pornește."},
    {"The data folder\n%s\ncannot be locked: Velmora cannot make sure that it is the only "
     "instance using it, so it does not start. Allow it to make files in the folder or to list "
     "it.",
     "Dosarul de date\n%s\nnu poate fi blocat: Velmora nu se poate asigura că este singura "
     "instanță care îl folosește, așa că nu pornește. Permiteți-i să creeze fișiere în dosar sau "
     "să îi listeze conținutul."},
};

wxString Composed(int row, int language)
{
    return row == kAboutDetailsRow ? AboutDetails(language) : TaskLimitMessage(language);
}
}  // namespace

wxString FileMessage(FileText which)
{
    const FileTextPair& t = kFileTexts[static_cast<int>(which)];
    return wxString::FromUTF8(CurrentLanguage() == 1 ? t.romanian : t.english);
}

wxString LeftOutLine(unsigned long long bytes)
{
    const wxString number = wxString::Format("%llu", bytes);
    return CurrentLanguage() == 1 ? wxString::FromUTF8("[încă ") + number + wxString::FromUTF8(" octeți au fost omiși]")
                                  : "[" + number + " more bytes were left out]";
}

void FillTextTable()
{
    // Column by column, each in ascending row order: the Romanian About
    // details read the version from the English column, which is complete by
    // then.
    for (int language = 0; language < nr_of_languages; ++language) {
        for (const TextRow& r : kRows) {
            const char* text = language == 0 ? r.english : r.romanian;
            langmatrix[r.row][language] =
                text != nullptr ? wxString::FromUTF8(text) : Composed(r.row, language);
        }
    }
}

void VelmoraFrame::initLanguage()
{
    FillTextTable();
}

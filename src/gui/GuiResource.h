#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

struct GuiWidget;
struct GuiCallData;
using GuiCallbackProcedure = void (*)(GuiWidget *widget, void *closure, const GuiCallData *callData);

// The resources of widgets, numbered by their place in the table of names.

/// A resource number. `XmNnull` (0) and `XmNend` (277) name no resource; lists here are counted, not ended by 0.
enum GuiResource : int {
    XmNnull = 0,
    XmNaccelerator = 1,
    XmNaccelerators = 2,
    XmNacceleratorText = 3,
    XmNactivateCallback = 4,
    XmNadjustLast = 5,
    XmNadjustMargin = 6,
    XmNalignment = 7,
    XmNallowOverlap = 8,
    XmNallowShellResize = 9,
    XmNancestorSensitive = 10,
    XmNargc = 11,
    XmNargv = 12,
    XmNarmCallback = 13,
    XmNarmColor = 14,
    XmNarmPixmap = 15,
    XmNautomaticSelection = 16,
    XmNautoShowCursorPosition = 17,
    XmNautoUnmanage = 18,
    XmNbackground = 19,
    XmNbackgroundPixmap = 20,
    XmNbaseHeight = 21,
    XmNbaseWidth = 22,
    XmNblinkRate = 23,
    XmNborderColor = 24,
    XmNborderPixmap = 25,
    XmNborderWidth = 26,
    XmNbottomAttachment = 27,
    XmNbottomOffset = 28,
    XmNbottomPosition = 29,
    XmNbottomShadowColor = 30,
    XmNbottomShadowPixmap = 31,
    XmNbottomWidget = 32,
    XmNbrowseSelectionCallback = 33,
    XmNbuttonFontList = 34,
    XmNcancelButton = 35,
    XmNcancelCallback = 36,
    XmNcancelLabelString = 37,
    XmNcascadePixmap = 38,
    XmNcascadingCallback = 39,
    XmNchildren = 40,
    XmNclipWindow = 41,
    XmNcolormap = 42,
    XmNcolumns = 43,
    XmNcreatePopupChildProc = 44,
    XmNcursorPosition = 45,
    XmNcursorPositionVisible = 46,
    XmNdecimalPoints = 47,
    XmNdecrementCallback = 48,
    XmNdefaultActionCallback = 49,
    XmNdefaultButton = 50,
    XmNdefaultButtonType = 51,
    XmNdefaultButtonShadowThickness = 52,
    XmNdefaultFontList = 53,
    XmNdefaultPosition = 54,
    XmNdeleteResponse = 55,
    XmNdepth = 56,
    XmNdestroyCallback = 57,
    XmNdialogStyle = 58,
    XmNdialogTitle = 59,
    XmNdialogType = 60,
    XmNdisarmCallback = 61,
    XmNdragCallback = 62,
    XmNeditable = 63,
    XmNeditMode = 64,
    XmNentryAlignment = 65,
    XmNentryBorder = 66,
    XmNentryCallback = 67,
    XmNentryClass = 68,
    XmNexposeCallback = 69,
    XmNextendedSelectionCallback = 70,
    XmNfillOnArm = 71,
    XmNfillOnSelect = 72,
    XmNfocusCallback = 73,
    XmNfontList = 74,
    XmNforeground = 75,
    XmNfractionBase = 76,
    XmNgainPrimaryCallback = 77,
    XmNgeometry = 78,
    XmNheight = 79,
    XmNheightInc = 80,
    XmNhelpCallback = 81,
    XmNhelpLabelString = 82,
    XmNhighlightColor = 83,
    XmNhighlightOnEnter = 84,
    XmNhighlightPixmap = 85,
    XmNhighlightThickness = 86,
    XmNhorizontalScrollBar = 87,
    XmNhorizontalSpacing = 88,
    XmNiconic = 89,
    XmNiconMask = 90,
    XmNiconName = 91,
    XmNiconNameEncoding = 92,
    XmNiconPixmap = 93,
    XmNiconWindow = 94,
    XmNiconX = 95,
    XmNiconY = 96,
    XmNincrement = 97,
    XmNincrementCallback = 98,
    XmNindicatorOn = 99,
    XmNindicatorSize = 100,
    XmNindicatorType = 101,
    XmNinitialDelay = 102,
    XmNinitialResourcesPersistent = 103,
    XmNinitialState = 104,
    XmNinput = 105,
    XmNinputCallback = 106,
    XmNinsertPosition = 107,
    XmNisAligned = 108,
    XmNisHomogeneous = 109,
    XmNitemCount = 110,
    XmNitems = 111,
    XmNkeyboardFocusPolicy = 112,
    XmNlabelFontList = 113,
    XmNlabelInsensitivePixmap = 114,
    XmNlabelPixmap = 115,
    XmNlabelString = 116,
    XmNlabelType = 117,
    XmNleftAttachment = 118,
    XmNleftOffset = 119,
    XmNleftPosition = 120,
    XmNleftWidget = 121,
    XmNlistMarginHeight = 122,
    XmNlistMarginWidth = 123,
    XmNlistSizePolicy = 124,
    XmNlistSpacing = 125,
    XmNlosePrimaryCallback = 126,
    XmNlosingFocusCallback = 127,
    XmNmapCallback = 128,
    XmNmappedWhenManaged = 129,
    XmNmappingDelay = 130,
    XmNmarginBottom = 131,
    XmNmarginHeight = 132,
    XmNmarginLeft = 133,
    XmNmarginRight = 134,
    XmNmarginTop = 135,
    XmNmarginWidth = 136,
    XmNmaxAspectX = 137,
    XmNmaxAspectY = 138,
    XmNmaxHeight = 139,
    XmNmaximum = 140,
    XmNmaxLength = 141,
    XmNmaxWidth = 142,
    XmNmenuAccelerator = 143,
    XmNmenuHelpWidget = 144,
    XmNmenuHistory = 145,
    XmNmessageAlignment = 146,
    XmNmessageString = 147,
    XmNminAspectX = 148,
    XmNminAspectY = 149,
    XmNminHeight = 150,
    XmNminimizeButtons = 151,
    XmNminimum = 152,
    XmNminWidth = 153,
    XmNmnemonic = 154,
    XmNmnemonicCharSet = 155,
    XmNmodifyVerifyCallback = 156,
    XmNmotionVerifyCallback = 157,
    XmNmoveCallback = 158,
    XmNmultiClick = 159,
    XmNmultipleSelectionCallback = 160,
    XmNmwmDecorations = 161,
    XmNmwmFunctions = 162,
    XmNmwmInputMode = 163,
    XmNmwmMenu = 164,
    XmNnavigationType = 165,
    XmNnoResize = 166,
    XmNnumChildren = 167,
    XmNnumColumns = 168,
    XmNokCallback = 169,
    XmNokLabelString = 170,
    XmNorientation = 171,
    XmNoverrideRedirect = 172,
    XmNpacking = 173,
    XmNpageDecrementCallback = 174,
    XmNpageIncrement = 175,
    XmNpageIncrementCallback = 176,
    XmNpendingDelete = 177,
    XmNpopdownCallback = 178,
    XmNpopupCallback = 179,
    XmNpopupEnabled = 180,
    XmNprocessingDirection = 181,
    XmNpushButtonEnabled = 182,
    XmNradioAlwaysOne = 183,
    XmNradioBehavior = 184,
    XmNrecomputeSize = 185,
    XmNrepeatDelay = 186,
    XmNresizable = 187,
    XmNresizeCallback = 188,
    XmNresizeHeight = 189,
    XmNresizePolicy = 190,
    XmNresizeWidth = 191,
    XmNrightAttachment = 192,
    XmNrightOffset = 193,
    XmNrightPosition = 194,
    XmNrightWidget = 195,
    XmNrowColumnType = 196,
    XmNrows = 197,
    XmNrubberPositioning = 198,
    XmNsaveUnder = 199,
    XmNscaleHeight = 200,
    XmNscaleMultiple = 201,
    XmNscaleWidth = 202,
    XmNscreen = 203,
    XmNscrollBarDisplayPolicy = 204,
    XmNscrollBarPlacement = 205,
    XmNscrolledWindowMarginHeight = 206,
    XmNscrolledWindowMarginWidth = 207,
    XmNscrollHorizontal = 208,
    XmNscrollingPolicy = 209,
    XmNscrollLeftSide = 210,
    XmNscrollTopSide = 211,
    XmNscrollVertical = 212,
    XmNselectColor = 213,
    XmNselectedItemCount = 214,
    XmNselectedItems = 215,
    XmNselectInsensitivePixmap = 216,
    XmNselectionArray = 217,
    XmNselectionArrayCount = 218,
    XmNselectionPolicy = 219,
    XmNselectPixmap = 220,
    XmNselectThreshold = 221,
    XmNsensitive = 222,
    XmNset = 223,
    XmNshadowThickness = 224,
    XmNshadowType = 225,
    XmNshowArrows = 226,
    XmNshowAsDefault = 227,
    XmNshowValue = 228,
    XmNsingleSelectionCallback = 229,
    XmNsliderSize = 230,
    XmNsource = 231,
    XmNspacing = 232,
    XmNstringDirection = 233,
    XmNsubMenuId = 234,
    XmNsymbolPixmap = 235,
    XmNtextFontList = 236,
    XmNtextTranslations = 237,
    XmNtitle = 238,
    XmNtitleEncoding = 239,
    XmNtitleString = 240,
    XmNtoBottomCallback = 241,
    XmNtopAttachment = 242,
    XmNtopCharacter = 243,
    XmNtopItemPosition = 244,
    XmNtopOffset = 245,
    XmNtopPosition = 246,
    XmNtopShadowColor = 247,
    XmNtopShadowPixmap = 248,
    XmNtopWidget = 249,
    XmNtoTopCallback = 250,
    XmNtransient = 251,
    XmNtransientFor = 252,
    XmNtranslations = 253,
    XmNtraversalOn = 254,
    XmNtroughColor = 255,
    XmNunmapCallback = 256,
    XmNuserData = 257,
    XmNvalue = 258,
    XmNvalueChangedCallback = 259,
    XmNverifyBell = 260,
    XmNverticalScrollBar = 261,
    XmNverticalSpacing = 262,
    XmNvisibleItemCount = 263,
    XmNvisibleWhenOff = 264,
    XmNvisual = 265,
    XmNvisualPolicy = 266,
    XmNwaitForWm = 267,
    XmNwidth = 268,
    XmNwidthInc = 269,
    XmNwindowGroup = 270,
    XmNwinGravity = 271,
    XmNwmTimeout = 272,
    XmNwordWrap = 273,
    XmNworkWindow = 274,
    XmNx = 275,
    XmNy = 276,
    XmNend = 277,
};

/// The name of a resource, such as "XmNbackground"; null outside 0 to 277.
const char *GuiResource_name(int resource);

/// The value of a resource: a number (also flags and codes), a widget or a text.
struct GuiValue {
    enum class Kind { number, widget, text } kind;
    long number = 0;
    GuiWidget *widget = nullptr;
    std::string text;
    GuiValue(int value) : kind(Kind::number), number(value) {}
    GuiValue(long value) : kind(Kind::number), number(value) {}
    GuiValue(bool value) : kind(Kind::number), number(value) {}
    GuiValue(GuiWidget *value) : kind(Kind::widget), widget(value) {}
    GuiValue(std::string_view value) : kind(Kind::text), text(value) {}
    GuiValue(const char *value) : kind(Kind::text), text(value) {}
    GuiValue(const std::string &value) : kind(Kind::text), text(value) {}
};
struct GuiArgument {
    int resource;
    GuiValue value;
};

/// Where `XtVaGetValues` puts a result.
struct GuiResult {
    enum class Kind { number, widget, text } kind;
    long *number = nullptr;
    GuiWidget **widget = nullptr;
    std::string *text = nullptr;
    GuiResult(long *result) : kind(Kind::number), number(result) {}
    GuiResult(GuiWidget **result) : kind(Kind::widget), widget(result) {}
    GuiResult(std::string *result) : kind(Kind::text), text(result) {}
};
struct GuiQuery {
    int resource;
    GuiResult result;
};

/// Applies the resources in order, then the attachments, the move, the resize of the children and the scroll bar's
/// update. A resource that the widget's class lacks stops the program (a programming error); an unknown resource
/// shows its message at once and skips the rest of the list and the final steps.
void XtVaSetValues(GuiWidget *me, std::initializer_list<GuiArgument> resources);
/// The same for a list made at run time.
void GuiWidget_setResources(GuiWidget *me, std::span<const GuiArgument> resources);
/// Reads the resources in order; an unknown one shows its message and ends the reading. A result of a kind other than
/// the resource's is a programming error.
void XtVaGetValues(GuiWidget *me, std::initializer_list<GuiQuery> queries);
/// Registers a callback in the slot or list that the resource names (a single slot is replaced; a list takes its
/// first empty slot, and a fourth is a programming error).
void XtAddCallback(GuiWidget *me, int resource, GuiCallbackProcedure procedure, void *closure);

/// 0x64656C77 for "WM_DELETE_WINDOW", else 0.
long GuiApp_internAtom(std::string_view name);
/// With `GuiProtocol_deleteWindow`, makes the procedure the shell's close procedure; other codes are ignored.
void GuiShell_addProtocolCallback(GuiWidget *shell, long protocol, GuiCallbackProcedure procedure, void *closure);

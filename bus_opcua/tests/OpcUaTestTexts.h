/*
 * Holds the constants for driving the export and checking its answer: the expected text is
 * adjacent raw literals joined into one line without blanks, its keys in alphabetical order, so a
 * change in key order or spacing breaks an exact comparison.
 */
#pragma once
// Texts that several tests compare with.

// The default configuration's "Setting" text, byte for byte.
inline const char* const kDefaultText =
    R"({"Account":[{"Password":"qovmak","Username":"user","Write":false}],"Address":"[NodeName]",)"
    R"("ApplicationName":"UaServer:[NodeName]","ApplicationURI":"urn:Company:Product:UA_Server",)"
    R"("Authentication":{"Anonymous":false,"Certificate":false,"Username":true},"AutoTrustAllClient":false,)"
    R"("DisableAppUriCheck":true,"MaxSession":100,"MaxSessionTimeout":600000,"Port":4840,)"
    R"("ProductURI":"urn:Company:Product","SecurityPolicy":961,"SelfSignCertificate":{"CommonName":)"
    R"("[ServerName]","Country":"","DNS":["[NodeName]"],"Enable":false,"IP":[],"KeyLength":2048,)"
    R"("Location":"","Organization":"Organization","OrganizationUnit":"Unit","StateProvince":"","Years":20},)"
    R"("Version":1})";

// Command codes of Q7BUSDRIVER_Command used by the tests.
enum {
    // The values are the numbers passed as nCommand, so they are written out instead of counted
    // up: the list has gaps, such as from 14 to 16 and from 48 to 52. The enum is unscoped, which
    // lets a name convert to int without a cast.
    GETDRIVERNAME = 0,
    SETLANGUAGE = 1,
    GETDRIVERVERSION = 2,
    SETPROJECTPATH = 3,
    GETDEFAULTTREE = 4,
    GETPROPCOUNT = 5,
    GETPROPLABEL = 6,
    GETPROPEDITTYPE = 7,
    GETPROPCHOICES = 8,
    GETPROPMAXLENGTH = 9,
    GETPROPVISIBLE = 10,
    GETPROPVALUETYPE = 11,
    GETPROPVALUESIZE = 12,
    GETDEFAULT = 13,
    GETPROPKEY = 14,
    SETPROPVALUE = 16,
    CHECKNODE = 17,
    CHECKTREE = 18,
    GETLABEL = 19,
    GETCAPABILITY1 = 20,
    GETCAPABILITY2 = 21,
    GETCAPABILITY3 = 22,
    EDITSETTINGS = 23,
    GETTOOLCOUNT = 24,
    RUNTOOL = 26,
    SHOWHELP = 28,
    GETMESSAGES = 29,
    GETRUNTIMEDRIVERNAME = 30,
    GETDRIVERBITMAP = 33,
    GETICON = 34,
    GETNODEOPTION = 46,
    EDITINPLACE = 47,
    GETNODELIMIT = 48,
    CANUNDEF = 52,
};

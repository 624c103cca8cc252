// The wizard's string tables: every entry in each of the ten languages.
#include "LocalizedText.h"

namespace wizard {

namespace {

// The position here is the only link between a text and its language: position 1 is kLangGerman,
// so "Abbrechen", second in entry 2012, is stored as German. Moving or inserting a language means
// changing the texts of every entry in the same way.
constexpr int kLanguages[10] = {kLangEnglish,    kLangGerman,       kLangFrench,  kLangItalian,
                                kLangSpanish,    kLangPortuguese,   kLangRussian, kLangKorean,
                                kLangChinesePrc, kLangChineseTaiwan};

// One string id with its text in each language. An entry with more than ten texts does not
// compile, but one with fewer does: the remaining pointers are null and would be handed to the
// table as they are, so count the texts when adding an entry.
struct Entry {
    int id;
    // Points at string literals, which nobody frees. Texts that are the same everywhere, such as
    // "Debug" in 2009, are still written ten times, because the loop below reads each position and
    // fills no gap from English.
    const char* texts[10]; // in the order of kLanguages
};

// clang-format off
constexpr Entry kEntries[] = {
    {1013, {"Create a new Vextral project", "Erstellen Sie ein neues Vextral-Projekt",
            "Créer un nouveau projet Vextral", "Crea un nuovo progetto Vextral", "Crear un nuevo proyecto Vextral",
            "Criar um novo projeto Vextral", "Создать новый проект Vextral", "새 Vextral 프로젝트 만들기",
            "创建新的 Vextral 项目", "建立新的 Vextral 專案"}},
    {1014, {"Project (Vx)", "Projekt (Vx)", "Projet (Vx)", "Progetto (Vx)", "Proyecto (Vx)", "Projeto (Vx)",
            "Проект (Vx)", "프로젝트 (Vx)", "项目 (Vx)", "專案 (Vx)"}},
    {1015, {"Info...", "Info...", "Info...", "Info...", "Info...", "Info...", "Info...", "정보...", "信息...",
            "資訊..."}},
    {2001, {"Settings", "Einstellungen", "Paramètres", "Impostazioni", "Ajustes", "Configurações", "Настройки",
            "설정", "设置", "設定"}},
    {2002, {"Target Platform:", "Zielplattform:", "Plateforme cible:", "Piattaforma di destinazione:",
            "Plataforma de destino:", "Plataforma Alvo:", "Целевая платформа:", "대상 플랫폼:", "目标平台:",
            "目標平台:"}},
    {2003, {"Programming Language:", "Programmiersprache:", "Langage de programmation:",
            "Linguaggio di programmazione:", "Lenguaje de programación:", "Linguagem de programação:",
            "Язык программирования:", "프로그래밍 언어:", "编程语言:", "程式設計語言:"}},
    {2004, {"Communication Parameters:", "Kommunikationsparameter:", "Paramètres de communication:",
            "Parametri di comunicazione:", "Parámetros de comunicación:", "Parâmetros de comunicação:",
            "Параметры связи:", "통신 매개변수:", "通讯参数:", "通訊參數:"}},
    {2005, {"Compiling Mode:", "Kompilierungsmodus:", "Mode compilation:", "Modalità di compilazione:",
            "Modo de compilación:", "Modo de compilação:", "Режим компиляции:", "컴파일 모드:", "编译模式:",
            "編譯模式:"}},
    {2006, {"Controller:", "Steuerung:", "Appareil:", "Dispositivo:", "Dispositivo:", "Dispositivo:",
            "Устройство:", "제어 장치:", "控制器:", "控制器:"}},
    {2007, {"Language:", "Sprache:", "Langue:", "Lingua:", "Lenguaje:", "Linguagem:", "Язык:", "언어:",
            "编译语言:", "編譯語言:"}},
    {2008, {"IP address:", "IP-Adresse:", "Adresse IP:", "Indirizzo IP:", "Dirección IP:", "Endereço de IP:",
            "IP адрес:", "IP 주소:", "IP位址:", "IP位址:"}},
    {2009, {"Debug", "Debug", "Debug", "Debug", "Debug", "Debug", "Debug", "Debug", "Debug", "Debug"}},
    {2010, {"Release", "Release", "Release", "Release", "Release", "Release", "Release", "Release", "Release",
            "Release"}},
    {2011, {"Finish", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK"}},
    {2012, {"Cancel", "Abbrechen", "Annuler", "Annulla", "Cancelar", "Cancelar", "Отмена", "취소", "取消",
            "取消"}},
    {2013, {"Runtime Version:", "Runtime Version:", "Version d'exécution:", "Runtime Versione:",
            "Runtime Versión:", "Runtime Versão:", "Runtime версия:", "Runtime 버전:", "Runtime 版本:",
            "Runtime 版本:"}},
    {2014, {"Auto-Detect", "Auto-Detect", "Auto-Detect", "Auto-Detect", "Detec-Auto", "Auto-Detect",
            "Auto-Detect", "자동 감지", "自动侦测", "自動偵測"}},
    {2015, {"Platform Information", "Plattforminformation", "Informations sur la plateforme",
            "Informazioni sulla piattaforma", "Información de la plataforma", "Informações da plataforma",
            "Информация о платформе", "플랫폼 정보", "平台信息", "平台資訊"}},
    {2016, {"Target platform information:", "Informationen zur Zielplattform:",
            "Informations sur la plateforme cible:", "Informazioni sulla piattaforma di destinazione:",
            "Información de la plataforma de destino:", "Informações da plataforma de destino:",
            "Информация о целевой платформе:", "대상 플랫폼 정보:", "目标平台信息:", "目標平台訊息:"}},
};
// clang-format on

platform::StringTable BuildTable() {
    platform::StringTable table;
    // Flattens the entries into one record per id and language: 19 entries of ten texts make 190
    // calls. The bound 10 must stay equal to the sizes of kLanguages and texts.
    for (const Entry& entry : kEntries)
        for (int i = 0; i < 10; ++i)
            table.Add(entry.id, entry.texts[i], kLanguages[i]);
    return table;
}

} // namespace

const platform::StringTable& WizardStringTable() {
    // Built on the first call, not at a fixed point of loading. The application object asks for
    // texts from the constructor of a global in another source file, and the order in which
    // globals of different files are built is not defined; a global table here might not exist yet
    // at that moment. If building throws, the next call tries again. Later calls return the same
    // table, so the reference may be kept while the library stays loaded.
    static const platform::StringTable table = BuildTable();
    return table;
}

} // namespace wizard

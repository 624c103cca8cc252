#pragma once
// Exports of the project-wizard plug-in, as the host resolves them by name. Texts are UTF-8 and owned by
// the library: the name and description live until it is unloaded, the comment until the next
// Q7ToolsProjectWizzardGetComment.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*Q7ToolsProjectWizzardExecuteProcess_t)(intptr_t hWndParent, const char* projectName,
                                                     const char* parentFolder);
typedef const char* (*Q7ToolsProjectWizzardGetName_t)(void);
typedef const char* (*Q7ToolsProjectWizzardGetDescription_t)(void);
typedef const char* (*Q7ToolsProjectWizzardGetComment_t)(const char* text);
typedef int (*Q7ToolsProjectWizzardGetImage_t)(void);
typedef int (*Q7ToolsProjectWizzardGetVersion_t)(void);

#ifdef __cplusplus
}
#endif

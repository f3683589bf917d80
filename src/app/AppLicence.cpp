/*
 * Holds the two fixed licence texts, one Korean and one English, the latter with the build's
 * version number in it.
 */
#include "app/AppLicence.h"

#ifndef NUVIK_VERSION_TEXT
#define NUVIK_VERSION_TEXT ""
#endif

QString AppLicence::koreanNotice() {
    return QStringLiteral(
        "이 프로그램은 자유 소프트웨어입니다. 자유 소프트웨어 재단이 발표한 GNU 일반 공중 사용 허가서(GPL) "
        "버전 3 또는 그 이후 버전에 따라 재배포하거나 수정할 수 있습니다. 이 프로그램은 유용하게 쓰이기를 "
        "바라며 배포되지만, 상품성이나 특정 목적에의 적합성에 대한 묵시적 보증을 포함하여 어떠한 보증도 "
        "하지 않습니다. 허가서 사본은 프로그램과 함께 받으셨을 것이며, 없다면 https://www.gnu.org/licenses/ "
        "에서 "
        "볼 수 있습니다.");
}

QString AppLicence::versionLines() {
    // The version is joined to its neighbours as adjacent string literals, so the macro must
    // expand to a quoted literal. The empty default keeps this compiling and leaves the number
    // blank.
    return QStringLiteral("nuvik " NUVIK_VERSION_TEXT "\n"
                          "Copyright (C) 2026-2027 Nuvik developers\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The name, description and keywords a desktop shows for the classroom in each locale, looked up
# as the freedesktop.org desktop entry standard says (lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER,
# lang, then the plain key): every Chinese locale sees the Chinese texts, any other the English.
#   run_desktop_entry_test.sh DESKTOP_FILE
set -u
DESKTOP=${1:?desktop file}
status=0
fail() { echo "FAIL: $*"; status=1; }

value() {  # KEY [LOCALE]: the entry's value of KEY, or of KEY[LOCALE]; fails when it has none
    local key=$1${2:+[$2]}
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$(printf '%s' "$key" | sed 's/[][]/\\&/g')=//p}" "$DESKTOP" | head -1 | grep .
}

shown() {  # KEY LOCALE (as LC_MESSAGES holds it): what a desktop shows
    local key=$1 locale=${2%%.*} modifier= lang country=
    [[ $2 == *@* ]] && modifier=${2##*@} && locale=${locale%%@*}
    lang=${locale%%_*}
    [[ $locale == *_* ]] && country=${locale#*_}
    local tries=()
    [ -n "$country" ] && [ -n "$modifier" ] && tries+=("${lang}_${country}@${modifier}")
    [ -n "$country" ] && tries+=("${lang}_${country}")
    [ -n "$modifier" ] && tries+=("${lang}@${modifier}")
    tries+=("$lang")
    for t in "${tries[@]}"; do value "$key" "$t" && return; done
    value "$key"
}

for key in Name GenericName Comment Keywords; do
    english=$(value "$key") || { fail "no $key"; continue; }
    chinese=$(value "$key" zh_TW) || { fail "no $key[zh_TW]"; continue; }
    for locale in zh_TW.UTF-8 zh_HK.UTF-8 zh_HK.Big5-HKSCS zh_MO.UTF-8 zh_SG.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8@radical zh; do
        got=$(shown "$key" "$locale")
        [ "$got" = "$chinese" ] || fail "$key under $locale is '$got', not '$chinese'"
    done
    for locale in C en_US.UTF-8 en_HK.UTF-8 de_DE.UTF-8 ja_JP.UTF-8; do
        got=$(shown "$key" "$locale")
        [ "$got" = "$english" ] || fail "$key under $locale is '$got', not '$english'"
    done
done
[ $status -eq 0 ] && echo "every Chinese locale sees the Chinese name, description and keywords"
exit $status

#!/usr/bin/env bash
# Makes sure a CUPS scheduler runs and has cups-pdf's "PDF" queue, through which the print tests print for
# real. Idempotent. Needs root or sudo (as installing the packages does).
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# `lpstat -r` exits with 0 whether the scheduler runs or not: only its text tells.
scheduler_running() { lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }
if ! scheduler_running; then
    "${sudo_cmd[@]}" cupsd
    for _ in $(seq 1 40); do scheduler_running && break; sleep 0.5; done
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
    "${sudo_cmd[@]}" lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
fi
lpstat -p PDF >/dev/null

# Sourced by the set-up scripts. install_missing PACKAGE...: installs the
# Debian packages of the list that are not installed yet (with sudo when not
# root); does nothing when all are there. With INSTALL_NO_RECOMMENDS=1 the
# packages they only recommend are left out.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    local extra=()
    [ "${INSTALL_NO_RECOMMENDS:-0}" = 1 ] && extra+=(--no-install-recommends)
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${extra[@]}" "${missing[@]}"
  fi
}

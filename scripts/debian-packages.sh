# Sourced by the setup scripts: finds which Debian packages are missing and installs them with
# apt-get, through sudo when not run as root. Not a command of its own.

# Prints the packages of the arguments that are not installed, one a line.
debian_missing_packages() {
  local p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || echo "$p"
  done
}

# debian_install WHO PACKAGE...: installs the packages given (none is fine), saying so as WHO.
# Returns 1 with the reason on stderr when they cannot be installed: no root and no sudo, the
# package lists cannot be fetched, or a package is unknown to the configured sources.
debian_install() {
  local who=$1
  shift
  [[ $# -gt 0 ]] || return 0
  echo "$who: installing $*"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "$who: these packages are missing and neither root nor sudo is available: $*" >&2
      return 1
    fi
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq; then
    echo "$who: 'apt-get update' failed; check the package sources and the network" >&2
    return 1
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null; then
    echo "$who: could not install one of: $*" >&2
    local p
    for p in "$@"; do
      apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: (none)' &&
        echo "$who: package '$p' cannot be had from the configured sources" >&2
      apt-cache show "$p" >/dev/null 2>&1 || echo "$who: package '$p' is unknown to the configured sources" >&2
    done
    return 1
  fi
}

# debian_ensure WHO PACKAGE...: installs those of the packages that are missing.
debian_ensure() {
  local who=$1
  shift
  local missing
  mapfile -t missing < <(debian_missing_packages "$@")
  debian_install "$who" "${missing[@]}"
}

# usage.sh: the command-line habits every script shares: -h or --help prints the usage (the script's own function
# `usage`) on standard output and exits 0; an unknown option or a wrong argument prints the reason and the usage on
# standard error, runs nothing and exits 2. Sourced (source scripts/usage.sh) before the script uses any argument.

# Prints "script: reason" and the usage on standard error and exits 2.
refuse() {
    echo "${0##*/}: $*" >&2
    usage >&2
    exit 2
}

# Answers -h or --help wherever it stands, and refuses any other option or more than $1 arguments; the arguments
# follow $1.
check_arguments() {
    local most=$1 argument
    shift
    for argument in "$@"; do
        case "$argument" in
        -h | --help) usage && exit 0 ;;
        esac
    done
    for argument in "$@"; do
        case "$argument" in
        -*) refuse "unknown option $argument" ;;
        esac
    done
    [ $# -le "$most" ] || refuse "too many arguments: $*"
}

# For a library of the scripts started on its own: prints "usage: $1" (on standard output for -h or --help, and
# exits 0; otherwise on standard error, and exits 2).
answer_as_library() {
    local line="usage: $1"
    case "${2:-}" in
    -h | --help) echo "$line" && exit 0 ;;
    *) echo "$line" >&2 && exit 2 ;;
    esac
}

# Prints path $1 as an absolute one: a relative path is taken from where the user stands (the current folder).
absolute() {
    case "$1" in
    /*) echo "$1" ;;
    *) echo "$PWD/$1" ;;
    esac
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    answer_as_library "source scripts/usage.sh (a library of the other scripts; it does nothing alone)" "$@"
fi

# sound.sh: whether this machine has a sound output, for the commands that start the demo (run.sh, wine.sh): the
# same check as the installed launcher's, packaging/sound-device.sh. Sourced (source scripts/sound.sh).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "$0")/usage.sh"
    answer_as_library "source scripts/sound.sh (a library of the other scripts; it does nothing alone)" "$@"
fi

# has_sound_device and play_silently_without_sound_device.
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/sound-device.sh"

# sound.sh: whether this machine has a sound output, for the commands that start the demo (run.sh, wine.sh).
# Sourced (source scripts/sound.sh).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "$0")/usage.sh"
    answer_as_library "source scripts/sound.sh (a library of the other scripts; it does nothing alone)" "$@"
fi

# Succeeds when there is something to play on: an ALSA playback device, or a PulseAudio or PipeWire server (which
# may play over the network or Bluetooth without a device here). Without one, OpenAL and ALSA print a screen of
# errors before they give up, and Wine's DirectMusic crashes.
has_sound_device() {
    local device
    for device in /dev/snd/pcmC*D*p; do
        [ -e "$device" ] && return 0
    done
    [ -n "${PULSE_SERVER:-}" ] && return 0
    local runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
    [ -S "$runtime/pulse/native" ] || [ -S "$runtime/pipewire-0" ]
}

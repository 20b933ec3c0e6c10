// The page around the game: the loading bar, the command line made from the address's
// parameters, the console as the game's log, and the messages a player needs (no WebGL 2,
// another tab holding the save, the run's end).
(function () {
    'use strict';
    var cover = document.getElementById('cover');
    var fill = document.getElementById('fill');
    var status = document.getElementById('status');
    var notice = document.getElementById('notice');
    var fullscreen = document.getElementById('fullscreen');
    var canvas = document.getElementById('canvas');

    function say(text) {
        status.textContent = text;
    }

    // ?autoplay=1&seed=3&level=9 is --autoplay=1 --seed=3 --scene=Level9: the desktop's own
    // options, read by its own parser. A parameter without a value is a flag.
    function commandLine(search) {
        var args = [];
        new URLSearchParams(search).forEach(function (value, key) {
            if (key === 'level') {
                args.push('--scene=Level' + value);
            } else {
                args.push(value === '' ? '--' + key : '--' + key + '=' + value);
            }
        });
        // Every log line goes to the console, not only the warnings.
        if (args.indexOf('--verbose') < 0) {
            args.push('--verbose');
        }
        return args;
    }

    var probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) {
        say('Throng needs WebGL 2, which this browser does not offer or has switched off. ' +
            'Try a current Firefox or Chromium, or turn hardware acceleration on.');
        document.getElementById('bar').style.display = 'none';
        console.warn('throng: no WebGL 2 in this browser');
        return;
    }

    var Module = {
        canvas: canvas,
        arguments: commandLine(window.location.search),
        thisProgram: 'throng',
        print: function (line) {
            console.log(line);
        },
        printErr: function (line) {
            console.info(line);
            // The line that stops a run ("throng: ..."), for the page to show.
            if (line.indexOf('throng: ') === 0 && !Module.throngWhy) {
                Module.throngWhy = line.slice('throng: '.length);
            }
        },
        // Emscripten reports the download as "Downloading data... (done/total)".
        setStatus: function (text) {
            var m = text.match(/\(([\d.]+)\/(\d+)\)/);
            if (m) {
                fill.style.width = Math.round((100 * parseFloat(m[1])) / parseInt(m[2], 10)) + '%';
                say('Loading…');
            } else if (text) {
                say(text);
            }
        },
        onRuntimeInitialized: function () {
            fill.style.width = '100%';
        },
        // main has started the run; the first frame is drawn on the next refresh.
        postRun: [
            function () {
                // A run refused at once (a bad parameter) has said so already.
                if (Module.throngStopped) {
                    return;
                }
                cover.style.display = 'none';
                fullscreen.style.display = 'block';
                canvas.focus();
                // The main loop draws its first frame on the next refresh; the one after
                // that has it on screen.
                requestAnimationFrame(function () {
                    requestAnimationFrame(function () {
                        Module.throngFirstFrameMs = performance.now();
                        console.log('throng: first frame shown ' +
                            Math.round(Module.throngFirstFrameMs) + ' ms after the page began loading');
                    });
                });
            },
        ],
        throngScene: function (name) {
            console.log('throng: scene ' + name + ' loaded');
            document.title = name === 'Menu' ? 'Throng' : 'Throng: ' + name;
        },
        throngSecondTab: function () {
            notice.textContent = 'Throng is open in another tab of this page: ' +
                'this one plays, but its progress will not be saved.';
            notice.style.display = 'block';
        },
        throngEnded: function (code) {
            console.log('throng: the run ended with status ' + code);
            stopped(code === 0 ? 'Thanks for playing. Reload the page to play again.'
                               : 'The game stopped: ' + (Module.throngWhy || 'status ' + code) +
                                     ' (the console says more).');
        },
    };
    window.Module = Module;

    fullscreen.addEventListener('click', function () {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen();
        }
        canvas.focus();
    });

    // Whatever stops the game shows over the canvas, which would only stand still.
    function stopped(why) {
        Module.throngStopped = true;
        cover.style.display = 'flex';
        document.getElementById('bar').style.display = 'none';
        fullscreen.style.display = 'none';
        say(why);
    }
    Module.onAbort = function (what) {
        stopped('The game stopped (' + what + '); the console says more.');
    };
    window.addEventListener('error', function (event) {
        stopped('The game stopped: ' + event.message);
    });
    var script = document.createElement('script');
    script.src = 'throng.js';
    script.onerror = function () {
        say('throng.js could not be loaded; is the page served from the build folder?');
    };
    document.body.appendChild(script);
})();

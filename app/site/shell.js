// The page around the game: checks the browser can run it, keeps the phone's own gestures (scroll,
// zoom, long-press menu, selection) off the game, shows a loading state until the first frames,
// then hands over to the game's module. The service worker keeps the site for offline starts.
"use strict";

function throngShowProblem(text) {
  document.getElementById("loading").hidden = true;
  document.getElementById("problem-text").textContent = text;
  document.getElementById("problem").hidden = false;
}

// What the game cannot do without, as a sentence for the player, or null when all is there.
function throngMissing() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    return "This browser cannot run WebAssembly, which the game needs. " +
      "Please open it in an up-to-date Chrome, Safari, Firefox or Edge.";
  let gl = null;
  try {
    gl = document.createElement("canvas").getContext("webgl2");
  } catch (e) {
    gl = null;
  }
  if (!gl)
    return "This browser cannot draw WebGL 2 graphics, which the game needs. " +
      "Please turn on hardware acceleration or open it in an up-to-date browser.";
  const lose = gl.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();
  return null;
}

// Touches on the page belong to the game; only text fields keep theirs, so the keyboard can rise.
function throngKeepGesturesForTheGame() {
  const typing = (e) => e.target instanceof HTMLInputElement || e.target instanceof HTMLTextAreaElement;
  // A cancelled touch cannot be prevented, and Chrome logs an error for trying.
  const prevent = (e) => { if (e.cancelable && !typing(e)) e.preventDefault(); };
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    document.addEventListener(type, prevent, { passive: false });
  for (const type of ["contextmenu", "dblclick", "selectstart", "gesturestart", "gesturechange"])
    document.addEventListener(type, prevent, { passive: false });
  // Ctrl + wheel is a pinch on touchpads.
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
}

// "?stress=6x700&seed=3" becomes "--stress 6x700 --seed 3"; a bare "?stats" becomes "--stats".
function throngArguments(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  return args;
}

// CSS pixels per unit of the game's 1080 x 1920 layout, as its canvases scale it (the geometric
// mean of the width and height ratios of the canvas, which keeps to the safe area), so the page's
// loading state lines up with the game's.
function throngFitLayoutUnit() {
  const canvas = document.getElementById("canvas");
  const fit = () => {
    const r = canvas.getBoundingClientRect();
    document.documentElement.style.setProperty("--u", Math.sqrt((r.width / 1080) * (r.height / 1920)) + "px");
  };
  fit();
  addEventListener("resize", fit);
}

function throngHideLoading() {
  const loading = document.getElementById("loading");
  loading.classList.add("gone");
  setTimeout(() => { loading.hidden = true; }, 400);
}

function throngStart(program) {
  const missing = throngMissing();
  if (missing) {
    throngShowProblem(missing);
    return;
  }
  throngKeepGesturesForTheGame();
  throngFitLayoutUnit();
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    throngShowProblem("The graphics stopped (the WebGL context was lost). Reload the page to play on.");
  });
  // The game calls these once its first frame is drawn, or when it cannot start.
  window.throngReady = throngHideLoading;
  window.throngFailed = (why) => throngShowProblem("The game cannot start here: " + why);
  window.Module = {
    canvas: canvas,
    arguments: throngArguments(location.search),
    print: (text) => console.log(text),
    // The engine log: its warnings and errors stand out, the rest is information.
    printErr: (text) => (/^(error|warning): /.test(text) ? console.warn(text) : console.log(text)),
    onAbort: (what) => throngShowProblem("The game stopped unexpectedly (" + what + "). Reload the page to play again."),
  };
  const script = document.createElement("script");
  script.src = program;
  script.onerror = () => throngShowProblem("The game could not be loaded. Check the connection and reload the page.");
  document.body.appendChild(script);
  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch((e) => console.log("Offline play unavailable: " + e));
}

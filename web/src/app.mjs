// The page: hands every user event to the core's page window and shows the
// texts and marks it answers with. The core computes and words everything;
// this file moves the caret and opens the boxes, as the window's toolkit does.

import { decimalMarkOf, numberFormatMark } from './decimal_mark.mjs';
import { enterMovesOn, inDocumentOrder, keepInView, selectOnTap } from './touch.mjs';

const byId = (id) => document.getElementById(id);

// The core starts at once; the page takes the user's events from the
// first moment on. What needs the core and comes before it is ready waits
// here, in order, and is done once it is, as the window would have done it
// then (`whenReady`). Nothing of it shows before: a typed key is held back,
// not shown half-done, a chosen size is not marked.
// Without WebAssembly (iOS's Lockdown Mode, a browser without a JIT) the
// page takes the same core built as JavaScript, fetched only then.
async function startCore() {
  if (typeof WebAssembly === 'object') {
    try {
      const [{ default: createCore }, compiled] = await Promise.all([import('./core.mjs'), window.rasterlotCore]);
      return await withCompiled(createCore, compiled);
    } catch {
      // A WebAssembly that cannot run this module: the JavaScript core.
    }
  }
  return (await import('./core_js.mjs')).default();
}

// The core instantiated from the module the page's head compiled.
function withCompiled(createCore, compiled) {
  return new Promise((resolve, reject) => {
    createCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}
const coreStarting = startCore();
let core = null;
let ready = false; // the core started, and every event held done
const held = [];
function whenReady(action) {
  if (ready) action();
  else held.push(action);
}

const call = (name, types = [], args = []) => JSON.parse(core.ccall(name, 'string', types, args));
// The fields in the core's order, which the page's build writes into them.
const fields = [...document.querySelectorAll('input[data-field]')]
  .sort((a, b) => Number(a.dataset.field) - Number(b.dataset.field));
const groups = ['RadioGroupMm', 'RadioGroupPx'].map(
  (id) => [...byId(id).querySelectorAll('input[type="radio"]')]);
let texts = null;

// The decimal mark of the browser's language, by the window's rule for a
// locale's decimal point; checked against the browser's own number formats
// once the page is idle, and taken from them where they differ.
let decimalPoint = decimalMarkOf(navigator.language);
function setDecimalPoint() {
  core.ccall('rl_set_decimal_point', null, ['string'], [decimalPoint]);
}

// --- the boxes ------------------------------------------------------------

// The focus, and in a text field its caret, to be given back later.
function keptFocus() {
  const element = document.activeElement;
  const isField = element instanceof HTMLInputElement && element.type === 'text';
  return { element, caret: isField ? selectionOf(element) : null };
}

function giveFocusBack({ element, caret }) {
  element?.focus();
  // The caret where it was. Set anew, it also brings back the keys in
  // Chromium, which leaves the document's selection in a box closed by a
  // click, so that the field takes no keys.
  if (caret) select(element, caret);
}

const box = byId('MessageBox');
const queue = [];
let focusBeforeBox = null;

function showNextMessage() {
  const message = queue.shift();
  if (!message) {
    if (focusBeforeBox) giveFocusBack(focusBeforeBox);
    focusBeforeBox = null;
    return;
  }
  // Both boxes keep the dialog's own role. An "alertdialog" is announced
  // by Orca (43) as it enters the accessibility tree, apart from the focus:
  // it reads only the title, takes the box as read, cuts off the focus's
  // reading, and does so late too, after the box has closed and the focus
  // is back in the field, which it then leaves for browse mode.
  byId('MessageTitle').textContent = message.kind === 'error' ? texts.appTitle : texts.titleInformation;
  byId('MessageText').textContent = message.text;
  box.showModal();
  // The box itself takes the focus, so that a screen reader reads it whole,
  // title and text, as it does not when OK has it; Enter there is OK.
  box.focus();
}

function report(kind, text) {
  // The last result said is taken away, or Chromium reads it again as the
  // box closes and the page comes back into its accessibility tree.
  status.textContent = '';
  queue.push({ kind, text });
  if (!box.open) {
    focusBeforeBox = keptFocus();
    showNextMessage();
  }
}

byId('MessageOk').addEventListener('click', () => box.close());
// Enter and Escape close the box when the key is let go, not when it goes
// down: a screen reader that takes its keys beside the browser (Orca 48)
// handles the key while the box still has the focus, and so announces the
// focus that comes back. Only a key that went down in the box counts: the
// Enter that opened it comes up there too.
let closingKey = null;
box.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' && (event.target !== box || event.key !== 'Enter')) return;
  event.preventDefault();
  if (!event.repeat) closingKey = event.key;
});
box.addEventListener('keyup', (event) => {
  if (event.key !== closingKey) return;
  closingKey = null;
  box.close();
});
// The browser's own Escape, which would close the box at once.
box.addEventListener('cancel', (event) => {
  if (closingKey === 'Escape') event.preventDefault();
});
box.addEventListener('close', () => {
  closingKey = null;
  showNextMessage();
});

// --- a failure while typing ------------------------------------------------

// Shown at its field, not in a box: the focus and the on-screen keyboard
// stay. A screen reader hears it from the page's status line, as a result
// (`say`), and again in its "where am I", as the field's error message
// (`aria-errormessage`). It goes when the field's text next changes.
// Neither a role="alert" nor the field's description says it once: Orca 48
// in Firefox at times let an alert pass unsaid on a busy machine, and a
// new description was spoken beside the alert in Chromium.
const fieldAlerts = new Map(fields.map((field) => {
  const alert = document.createElement('p');
  alert.id = `${field.id}Alert`;
  alert.className = 'field-alert';
  field.after(alert);
  return [field, alert];
}));

function showFieldFailure(field, reports) {
  const alert = fieldAlerts.get(field);
  alert.textContent = reports.join(' ');
  if (reports.length > 0) {
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-errormessage', alert.id);
    say(alert.textContent);
    // Below a field at the screen's edge or behind the on-screen keyboard
    // it would be read out but not seen.
    keepInView([field, alert]);
  } else {
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-errormessage');
  }
}

// --- the caret while typing -----------------------------------------------

// Where the caret and the selection go while the user types, and what
// Backspace takes, are the core's (flow/typing.h), as for the window's
// fields; the page reads the keys and shows what it answers. A selection
// runs from its anchor to the caret.
function caretOf(field) {
  const { selectionStart: from, selectionEnd: to, selectionDirection: direction } = field;
  return direction === 'backward' ? [to, from] : [from, to];
}

function showCaret(field, [anchor, caret]) {
  if (anchor <= caret) field.setSelectionRange(anchor, caret, 'forward');
  else field.setSelectionRange(caret, anchor, 'backward');
}

// --- the keyboard walk ------------------------------------------------------

// The page's controls as the window's keyboard walk takes them: the boxes,
// the preset lists and the rows of fields as containers, the fields, the
// buttons and the radio items, each under the nearest container around it,
// in the page's order, which is the window's tab order. The picture never
// takes the focus and is none of them.
const WALK_KINDS = [['fieldset, .sides, .figures', 0], ['input[type="text"]', 1],
  ['button, a.button', 2], ['input[type="radio"]', 3]]; // WalkKind's numbers
const CONTAINER = 0;
const walkControls = [...byId('FormRasterlot').querySelectorAll(WALK_KINDS.map(([selector]) => selector).join(', '))];
const walkKinds = walkControls.map((control) => WALK_KINDS.find(([selector]) => control.matches(selector))[1]);
const walkParents = walkControls.map((control) => walkControls.indexOf(control.parentElement.closest(WALK_KINDS[0][0])));
const walkTree = () => walkControls.map((control, index) =>
  `${walkParents[index]} ${index} ${walkKinds[index]} ${control.checked ? 1 : 0}`).join(' ');

// The tab stops where the walk has them: an item of a preset list only
// while it is marked, so that a list without a mark is passed over; the
// build wrote them so for the start. The browser walks them in the page's
// order.
function setTabStops() {
  const stops = call('rl_tab_stops', ['string'], [walkTree()]);
  walkControls.forEach((control, index) => {
    if (walkKinds[index] === CONTAINER) return;
    if (stops[index]) control.removeAttribute('tabindex');
    else control.tabIndex = -1;
  });
}

// --- the window's state ---------------------------------------------------

// `typed`: the field of the user's edit that `state` answers.
function show(state, typed = null) {
  state.marks.forEach((mark, group) => groups[group].forEach((radio, index) => {
    radio.checked = index === mark;
  }));
  setTabStops();
  state.fields.forEach((text, index) => {
    const field = fields[index];
    if (field.value === text) return;
    field.value = text;
    showFieldFailure(field, []);
  });
  if (typed && state.selection && document.activeElement === typed) showCaret(typed, state.selection);
  if (typed) showFieldFailure(typed, state.reports);
  else for (const text of state.reports) report('error', text);
}

// What an action rewrites, brought into view on a small screen.
const mmSide = [byId('Panel1')];
const pxSide = [byId('Panel3'), byId('Panel2')];
function showResult(state, side) {
  show(state);
  keepInView(side);
}

// The page's status line: words told once to a screen reader (role="status",
// polite). They go into a plain live region inside the status: Orca 48
// drops a text that comes within a tenth of a second of the fields'
// changes, unless it comes from a live region of the plain section role.
const status = byId('ResultText');
function say(words) {
  // The same words again are a change too, or the second time says nothing.
  status.textContent = status.textContent === words ? `${words}\u00a0` : words;
}

// The result of "Scannen", "Drucken" or a picture, in the fields' names and
// texts, so that nobody has to go back to the fields to hear it. A failure
// is told by its box, or at its field.
function announce(state, side) {
  if (state.reports.length > 0) return;
  const panelFields = side.flatMap((panel) => [...panel.querySelectorAll('input[type="text"]')]);
  say(inDocumentOrder(panelFields).map((field) => `${field.getAttribute('aria-label')}: ${field.value}`).join(', '));
}
// `said`: the fields whose texts are told, if more than those kept in view.
function showAnnouncedResult(state, side, said = side) {
  showResult(state, side);
  announce(state, said);
}

function typedInto(index) {
  const field = fields[index];
  const caret = field.selectionEnd ?? field.value.length;
  show(call('rl_type', ['number', 'string', 'number'], [index, field.value, caret]), field);
}

// Backspace in front of a tail the program added takes what the core says,
// not the selection. Whether it did (the key is then the page's).
function backspaceBeforeAddedTail(index) {
  const field = fields[index];
  const range = call('rl_backspace', ['number', 'string', 'number', 'number'], [index, field.value, ...caretOf(field)]);
  if (!range) return false;
  field.setRangeText('', range[0], range[1], 'end');
  typedInto(index);
  return true;
}

// --- typing before the core is ready ---------------------------------------

// A field's selection as the next edit needs it: the whole text, which Tab
// and a tap select whatever the text is by then, or the range.
function selectionOf(field) {
  const { selectionStart: from, selectionEnd: to, selectionDirection: direction, value } = field;
  return from === 0 && to === value.length && to > 0 ? 'all' : [from, to, direction];
}

function select(field, selection) {
  if (selection === 'all') {
    field.select();
    return;
  }
  const [from, to, direction] = selection;
  const length = field.value.length;
  field.setSelectionRange(Math.min(from, length), Math.min(to, length), direction);
}

// An edit held back is done later on the text the edits before it made, at
// the caret they left, as the window would have: the selection it came with
// is taken only where the user moved the caret before it (the held edits
// left the text as it was, so the browser's caret stands on that text).
let lastHeldEdit = null; // { field, key: its selection then }, until something else is held
function holdEdit(index, event) {
  const field = fields[index];
  const now = selectionOf(field);
  const key = JSON.stringify(now);
  const moved = lastHeldEdit?.field !== field || lastHeldEdit.key !== key;
  const data = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
  const { inputType } = event;
  held.push(() => editHeld(index, inputType, data, moved ? now : null));
  lastHeldEdit = { field, key };
}

// Does what the browser would have done for the edit, then what the page
// does after any edit.
function editHeld(index, inputType, data, selection) {
  const field = fields[index];
  if (document.activeElement !== field) field.focus({ preventScroll: true });
  if (selection) select(field, selection);
  if (inputType === 'deleteContentBackward' && backspaceBeforeAddedTail(index)) return;
  const text = field.value;
  let { selectionStart: from, selectionEnd: to } = field;
  if (from === to) {
    if (inputType === 'deleteContentBackward') from = Math.max(0, from - 1);
    else if (inputType === 'deleteContentForward') to = Math.min(text.length, to + 1);
    else if (/^delete.*Backward$/.test(inputType)) from = 0; // a word or line: the numbers have one
    else if (/^delete.*Forward$/.test(inputType)) to = text.length;
  }
  let insert;
  if (inputType.startsWith('insert')) insert = data;
  else if (inputType.startsWith('delete')) insert = '';
  else return; // undo and redo: nothing was done to undo
  if (from === to && insert === '') return;
  field.setRangeText(insert, from, to, 'end');
  typedInto(index);
}

fields.forEach((field, index) => {
  field.addEventListener('beforeinput', (event) => {
    if (ready || !event.cancelable) return;
    event.preventDefault();
    holdEdit(index, event);
  });
  field.addEventListener('input', () => {
    if (ready) {
      typedInto(index);
      return;
    }
    // An edit the browser would not hold back (an input method's): its
    // text, taken as it stands.
    const { value } = field;
    const selection = selectionOf(field);
    lastHeldEdit = null;
    held.push(() => {
      field.value = value;
      select(field, selection);
      typedInto(index);
    });
  });
  field.addEventListener('keydown', (event) => {
    if (event.key === 'Backspace' && !event.ctrlKey && !event.altKey && !event.metaKey && ready &&
        backspaceBeforeAddedTail(index)) event.preventDefault();
  });
  field.addEventListener('blur', () => {
    if (core) core.ccall('rl_leave', null, ['number'], [index]);
    lastHeldEdit = null;
  });
  selectOnTap(field);
});
enterMovesOn(fields, byId('ButtonCMPx'));

// Anything else held: an edit after it starts from the caret again.
function hold(action) {
  lastHeldEdit = null;
  whenReady(action);
}

function choose(group, index) {
  showResult(call('rl_choose', ['number', 'number'], [group, index]), group === 0 ? mmSide : pxSide);
}

// The arrow keys on a preset's item, where the walk takes them: to the next
// or previous item of its list, wrapping; from the marked item, that item
// marked and chosen, as the browsers' and the window's radio buttons do;
// from an unmarked item, the focus alone. Before the core is ready the
// browser's own radio buttons move and mark, and their click is held as the
// user's (below). Elsewhere the arrows stay the browser's: the caret in a
// field, the page's scrolling on a button.
const ARROW_KEYS = { ArrowLeft: 0, ArrowUp: 1, ArrowRight: 2, ArrowDown: 3 }; // ArrowKey's numbers
function arrowKey(event, radio) {
  const key = ARROW_KEYS[event.key];
  if (!ready || key === undefined || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  event.preventDefault();
  const move = call('rl_arrow', ['string', 'number', 'number'], [walkTree(), walkControls.indexOf(radio), key]);
  const target = walkControls[move.focus];
  if (!target) return;
  target.focus();
  if (!move.marks) return;
  target.checked = true;
  const group = groups.findIndex((radios) => radios.includes(target));
  choose(group, groups[group].indexOf(target));
}

groups.forEach((radios, group) => {
  radios.forEach((radio, index) => {
    // Before the core is ready the item is not marked: chosen later, as by
    // the user then, unless the item is marked by then.
    radio.addEventListener('click', (event) => {
      if (ready) return;
      event.preventDefault();
      hold(() => {
        if (radio.checked) return;
        radio.checked = true;
        choose(group, index);
      });
    });
    radio.addEventListener('change', () => {
      if (radio.checked) choose(group, index);
    });
    radio.addEventListener('keydown', (event) => arrowKey(event, radio));
  });
});

byId('ButtonCMPx').addEventListener('click', () => hold(() => showAnnouncedResult(call('rl_scan'), pxSide)));
byId('ButtonPxCm').addEventListener('click', () => hold(() => showAnnouncedResult(call('rl_print'), mmSide)));
byId('BitBtn1').addEventListener('click', () => hold(() => {
  report('info', texts.infoText);
}));

// The window's access keys Alt+S and Alt+D, wherever the browser hands them
// to the page, so that a press clicks once; Firefox's Alt+Shift convention
// goes through the buttons' accesskey attributes. WebKit clicks for the
// accesskey before it hands the page the key: then the page does not click.
// Chromium, given a key from the system rather than through DevTools, moves
// the focus to the button and clicks after the page has: that second click is
// stopped before the button's handlers see it, and the focus goes back, as in
// the window, where an access key leaves the focus where it is.
const accessButtons = new Map(['ButtonCMPx', 'ButtonPxCm'].map((id) => [byId(id).accessKey, byId(id)]));
let clickedByBrowser = null; // a button the browser clicked for a key still down
let clickedByPage = null; // a button the page clicked for a key still down
let focusBeforeKey = null; // the focus as that key went down
const isAccessButton = new Set(accessButtons.values());
document.addEventListener('click', (event) => {
  const button = event.target;
  if (!event.isTrusted || event.detail !== 0 || !isAccessButton.has(button)) return;
  if (button === clickedByPage) {
    event.stopImmediatePropagation();
    event.preventDefault();
    if (!box.open && document.activeElement !== focusBeforeKey.element) giveFocusBack(focusBeforeKey);
    return;
  }
  clickedByBrowser = button;
}, true);
document.addEventListener('keyup', () => {
  clickedByBrowser = null;
  clickedByPage = null;
});
document.addEventListener('keydown', (event) => {
  // A click before this key (Space clicks on its keyup, after the listener
  // above) is no access key's: only one between Alt and the letter counts.
  const browserClicked = clickedByBrowser;
  clickedByBrowser = null;
  if (!event.repeat) clickedByPage = null;
  if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || box.open) return;
  const letter = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : event.key.toLowerCase();
  const button = accessButtons.get(event.key.length === 1 ? event.key.toLowerCase() : letter) ??
    accessButtons.get(letter);
  if (!button) return;
  event.preventDefault();
  if (event.repeat || browserClicked === button) return;
  focusBeforeKey = keptFocus();
  button.click();
  clickedByPage = button;
});

// --- opening a picture ----------------------------------------------------

// Only the header is read, here in the browser: nothing is sent anywhere.
async function openPicture(file) {
  let size = null; // null: the file could not be read
  try {
    // The reader of picture headers, loaded with the first picture: the
    // start does without it.
    const { fileReader, readPictureSize } = await import('./picture_size.mjs');
    size = (await readPictureSize(fileReader(file), file.size)) ?? { width: 0, height: 0 };
  } catch {
    // Not read: the core words it.
  }
  // Both sides are rewritten; where they do not fit on the screen together,
  // the picture's own pixels are kept in view.
  showAnnouncedResult(call('rl_open_picture', ['string', 'number', 'number', 'number'],
    [file.name, size ? 1 : 0, size?.width ?? 0, size?.height ?? 0]), pxSide, [...mmSide, ...pxSide]);
}

// Held, it is done before the next event held: its header is read first.
// The core takes the drop or refuses it, and says why.
function openPictures(files) {
  hold(() => {
    const dropped = call('rl_drop', ['string'], [files.map((file) => file.name).join('\n')]);
    if (dropped.reports.length === 0) return openPicture(files[0]);
    show(dropped);
    return undefined;
  });
}

const picker = byId('PictureFile');
byId('OpenPicture').addEventListener('click', () => picker.click());
picker.addEventListener('change', () => {
  if (picker.files.length > 0) openPictures([...picker.files]);
  picker.value = '';
});

const carriesFiles = (event) => event.dataTransfer?.types.includes('Files');
document.addEventListener('dragover', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) document.body.classList.remove('dropping');
});
document.addEventListener('drop', (event) => {
  document.body.classList.remove('dropping');
  if (!carriesFiles(event)) return;
  event.preventDefault();
  openPictures([...event.dataTransfer.files]);
});

// --- the start ------------------------------------------------------------

// The page arrives with the start texts, its controls unusable until the
// handlers above stand (inert): from then on nothing the user does is lost.
const main = byId('FormRasterlot');
main.inert = false;
try {
  core = await coreStarting;
} catch (failure) {
  byId('StartFailure').hidden = false;
  main.classList.add('failed');
  main.removeAttribute('aria-busy');
  held.length = 0;
  throw failure;
}
texts = call('rl_texts');
// The focus and selection the user has now, given back after the held
// events, unless those end in the same field; a box they opened gives it
// back as it closes.
const focusNow = keptFocus();
setDecimalPoint();
window.addEventListener('languagechange', () => {
  decimalPoint = decimalMarkOf(navigator.language);
  whenReady(setDecimalPoint);
});
show(call('rl_start'));
if (focusNow.caret && document.activeElement === focusNow.element) select(focusNow.element, focusNow.caret);
// Events that come while these are done are held behind them.
while (held.length > 0) await held.shift()();
ready = true;
if (box.open) focusBeforeBox = focusNow;
else if (document.activeElement !== focusNow.element) {
  if (focusNow.element === document.body) document.activeElement?.blur();
  else giveFocusBack(focusNow);
}
main.removeAttribute('aria-busy');
main.dataset.ready = 'true';
performance.mark('rasterlot-ready'); // the start's end, for bench/web

// Where the browser's number formats give another mark than the build's
// data, theirs holds from here on, as after a change of language.
setTimeout(() => {
  const mark = numberFormatMark(navigator.language);
  if (mark === decimalPoint) return;
  decimalPoint = mark;
  setDecimalPoint();
}, 1000);

// Offline from the second visit on. Registered after the start, so that it
// takes nothing from it.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // No offline copy (a private window, a plain http host): the page works all the same.
  });
}

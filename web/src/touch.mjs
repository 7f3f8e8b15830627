// What the page does for a finger and a small screen: the results brought
// into view, a tap that selects a field's number, Enter that moves on.

// The part of the layout viewport the user sees: on a phone the on-screen
// keyboard takes the rest.
function visibleHeight() {
  return window.visualViewport?.height ?? window.innerHeight;
}

// Scrolls the page as little as it takes to show all of `elements`; where
// they do not fit together, their top is shown. On a wide window they are in
// view already and nothing moves.
export function keepInView(elements) {
  const rects = elements.map((element) => element.getBoundingClientRect());
  const top = Math.min(...rects.map((rect) => rect.top));
  const bottom = Math.max(...rects.map((rect) => rect.bottom));
  const height = visibleHeight();
  const margin = 8;
  let by = 0;
  if (bottom - top + 2 * margin > height || top < margin) by = top - margin;
  else if (bottom > height - margin) by = bottom - height + margin;
  if (by !== 0) window.scrollBy({ top: by, left: 0, behavior: 'instant' });
}

// The offset in `field`'s text nearest to the viewport's `x`, measured in
// the field's font: where a finger there puts the caret.
let measure = null;
function offsetAt(field, x) {
  const style = getComputedStyle(field);
  measure ??= document.createElement('canvas').getContext('2d');
  measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const left = field.getBoundingClientRect().left + parseFloat(style.borderLeftWidth) +
    parseFloat(style.paddingLeft) - field.scrollLeft;
  const text = field.value;
  let best = 0;
  for (let offset = 1, bestDistance = Math.abs(x - left); offset <= text.length; offset++) {
    const distance = Math.abs(x - left - measure.measureText(text.slice(0, offset)).width);
    if (distance < bestDistance) [best, bestDistance] = [offset, distance];
  }
  return best;
}

// A tap into a field that is not being edited selects its number, as Tab
// does, so that typing replaces it; a tap into the field being edited places
// the caret where the finger is, also inside a selection, which the browser
// would keep. The mouse keeps the window's way: the caret where clicked.
export function selectOnTap(field) {
  let tap = null; // 'select', or the x of a tap into the field being edited
  field.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') tap = null;
    else tap = document.activeElement === field ? event.clientX : 'select';
  });
  field.addEventListener('pointercancel', () => { tap = null; });
  // The browser places the caret before the click arrives.
  field.addEventListener('click', () => {
    if (tap === 'select') field.select();
    else if (tap !== null) {
      const offset = offsetAt(field, tap);
      field.setSelectionRange(offset, offset);
    }
    tap = null;
  });
}

// `elements` in the order of the document, which is the tab order of the
// page's fields.
export function inDocumentOrder(elements) {
  return [...elements].sort((a, b) =>
    (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
}

// The fields as they stand on the screen: row by row from the top, each
// row from the left; hidden ones left out. A field whose middle is above
// the lowest edge of the row so far stands in that row.
function inScreenOrder(elements) {
  const placed = elements.map((element) => [element, element.getBoundingClientRect()])
    .filter(([, rect]) => rect.width > 0 && rect.height > 0)
    .sort(([, a], [, b]) => a.top - b.top);
  const rows = [];
  for (const entry of placed) {
    const [, rect] = entry;
    const row = rows.at(-1);
    if (row && (rect.top + rect.bottom) / 2 < row.bottom) {
      row.entries.push(entry);
      row.bottom = Math.max(row.bottom, rect.bottom);
    } else {
      rows.push({ bottom: rect.bottom, entries: [entry] });
    }
  }
  return rows.flatMap((row) => row.entries.sort(([, a], [, b]) => a.left - b.left).map(([element]) => element));
}

// Whether the last pointer was a finger or a pen; before any, whether the
// device has no other.
let touching = matchMedia('(hover: none) and (pointer: coarse)').matches;
addEventListener('pointerdown', (event) => { touching = event.pointerType !== 'mouse'; }, true);

// The on-screen keyboard's Enter ("next") and a keyboard's Enter move to the
// next field, its number selected; after the last, to `after`. Next in the
// tab order, as Tab goes; on a touch screen, where the fields stand in
// other places than on a desktop, next on the screen.
export function enterMovesOn(fields, after) {
  const tabOrder = inDocumentOrder(fields);
  tabOrder.forEach((field) => {
    field.addEventListener('keydown', (event) => {
      // Not the number pad's Enter, which is a screen reader's "where am I"
      // (Orca's), and nothing in the window's fields.
      if (event.key !== 'Enter' || event.code === 'NumpadEnter' || event.altKey || event.ctrlKey ||
          event.metaKey || event.shiftKey || event.isComposing) return;
      event.preventDefault();
      const order = touching ? inScreenOrder(tabOrder) : tabOrder;
      const next = order[order.indexOf(field) + 1] ?? after;
      next.focus();
      if (next instanceof HTMLInputElement) next.select();
    });
  });
}

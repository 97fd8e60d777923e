import QtQuick
import Velmora.Shell

// A label of the table whose `value` is set by a view: a number is drawn with
// Persian digits in Persian; an empty value shows nothing, not even the words
// around it.
BiLabel {
    id: root
    property var value: ""
    property string faBefore
    property string enBefore
    property string faAfter
    property string enAfter
    // Text from a peer or the backend: drawn as it is in both languages.
    property bool plain: false
    property string faEmpty
    property string enEmpty

    readonly property bool empty: value === undefined || value === null || String(value) === ""
    fa: empty ? faEmpty : faBefore + (plain ? String(value) : Digits.fa(value)) + faAfter
    en: empty ? enEmpty : enBefore + String(value) + enAfter
    wrapMode: Text.NoWrap
}

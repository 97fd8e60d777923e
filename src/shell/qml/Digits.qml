pragma Singleton
import QtQuick

// Numbers as each language writes them: Persian text takes Persian digits.
QtObject {
    function fa(value) {
        const digits = "۰۱۲۳۴۵۶۷۸۹"
        return String(value).replace(/[0-9]/g, d => digits[d])
    }
}

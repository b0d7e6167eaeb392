-- The weekly leaderboard: one table of week rows and the four procedures the
-- game calls. Run by the administrator account against the leaderboard
-- database (server/leaderboard/start does it at every start). Safe to run
-- again: the table is created only when missing and every routine is
-- replaced with CREATE OR REPLACE, which keeps the EXECUTE grants of the game
-- account (a DROP would revoke them).
--
-- The clock: the game sends a week-of-year number without a year. The server
-- decides the year by its own clock (CURDATE(), which follows the session's
-- timestamp; tests move it with SET TIMESTAMP), taking the occurrence of that
-- week nearest to today. So next year's week 1 is a new row set, and a device
-- a few hours ahead of or behind the server around New Year still lands in
-- the week it means.

-- Strict modes are captured by every routine created below: an over-long or
-- badly encoded text argument is an error, never silently cut or replaced.
SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ZERO_DATE,NO_ZERO_IN_DATE,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS WeekRank (
    RankYear SMALLINT NOT NULL,
    RankWeek TINYINT NOT NULL,
    UserId CHAR(36) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
    Country CHAR(3) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
    Nickname VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
    Level INT NOT NULL,
    Blocks INT NOT NULL,
    BlocksInWeek INT NOT NULL,
    -- When the figure last rose: the earlier of two equal figures ranks first.
    LevelReachedAt DATETIME(6) NOT NULL,
    BlocksInWeekReachedAt DATETIME(6) NOT NULL,
    UpdatedAt DATETIME(6) NOT NULL,
    PRIMARY KEY (RankYear, RankWeek, UserId),
    -- Each list is read in index order (figure descending, then time, then
    -- user id), so the top of a week is the first rows of one index range
    -- and never a sort of the week.
    KEY WeekBlocks (RankYear, RankWeek, BlocksInWeek DESC, BlocksInWeekReachedAt, UserId),
    KEY WeekLevel (RankYear, RankWeek, Level DESC, LevelReachedAt, UserId),
    KEY WeekCountryBlocks (RankYear, RankWeek, Country, BlocksInWeek DESC, BlocksInWeekReachedAt, UserId),
    KEY WeekCountryLevel (RankYear, RankWeek, Country, Level DESC, LevelReachedAt, UserId),
    -- A nickname change reaches every row of the player.
    KEY ByUser (UserId),
    CONSTRAINT RankWeekRange CHECK (RankWeek BETWEEN 1 AND 54),
    CONSTRAINT RankTotalsNotNegative CHECK (Level >= 0 AND Blocks >= 0 AND BlocksInWeek >= 0),
    CONSTRAINT RankWeekWithinTotal CHECK (BlocksInWeek <= Blocks)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin;

DELIMITER //

-- The year a week number sent now belongs to: of the week's occurrences last
-- year, this year and next year, the one whose middle is nearest to today.
-- Week 1 is the week (Monday first) that holds 1 January.
CREATE OR REPLACE FUNCTION RankWeekYear(p_week INT) RETURNS SMALLINT
    NOT DETERMINISTIC NO SQL
BEGIN
    DECLARE today DATE DEFAULT CURDATE();
    DECLARE candidate INT DEFAULT YEAR(today) - 1;
    DECLARE bestYear INT DEFAULT YEAR(today);
    DECLARE bestDistance INT DEFAULT NULL;
    DECLARE firstDay DATE;
    DECLARE distance INT;
    WHILE candidate <= YEAR(today) + 1 DO
        SET firstDay = MAKEDATE(candidate, 1);
        SET distance = ABS(DATEDIFF(today,
            firstDay - INTERVAL WEEKDAY(firstDay) DAY + INTERVAL (7 * (p_week - 1) + 3) DAY));
        IF bestDistance IS NULL OR distance < bestDistance THEN
            SET bestDistance = distance;
            SET bestYear = candidate;
        END IF;
        SET candidate = candidate + 1;
    END WHILE;
    RETURN bestYear;
END //

-- Argument checks shared by the procedures. Each refuses with SQLSTATE 45000
-- and a message naming the calling procedure and the rule; the offending
-- value itself is never echoed back.
--
-- Text arguments are declared TEXT of the connection's utf8mb4 so that any
-- value, however long or in whatever script, reaches these checks and gets
-- its own refusal (a CHAR(36) ascii parameter would fail first with a
-- conversion or length error). Once checked, each procedure copies them into
-- variables of the columns' own types and collations and uses only those in
-- its statements: an ascii column compared with utf8mb4 text is converted row
-- by row, which no index can serve, so a write would read the whole week.
CREATE OR REPLACE PROCEDURE RankRefuse(IN p_procedure VARCHAR(32), IN p_rule VARCHAR(90))
    NO SQL
BEGIN
    DECLARE message VARCHAR(128) DEFAULT CONCAT(p_procedure, ': ', p_rule);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = message;
END //

CREATE OR REPLACE PROCEDURE RankCheckWeek(IN p_procedure VARCHAR(32), IN p_week INT)
    NO SQL
BEGIN
    IF p_week IS NULL OR p_week < 1 OR p_week > 54 THEN
        CALL RankRefuse(p_procedure, 'week must be a week-of-year number from 1 to 54');
    END IF;
END //

CREATE OR REPLACE PROCEDURE RankCheckTopCount(IN p_procedure VARCHAR(32), IN p_topCount INT)
    NO SQL
BEGIN
    IF p_topCount IS NULL OR p_topCount < 0 THEN
        CALL RankRefuse(p_procedure, 'top count must be zero or more');
    END IF;
END //

CREATE OR REPLACE PROCEDURE RankCheckCountry(IN p_procedure VARCHAR(32), IN p_country TEXT)
    NO SQL
BEGIN
    IF p_country IS NULL OR NOT (p_country COLLATE utf8mb4_bin REGEXP '^[A-Z]{3}$') THEN
        CALL RankRefuse(p_procedure, 'country must be a three-letter upper-case ISO 3166 code');
    END IF;
END //

CREATE OR REPLACE PROCEDURE RankCheckUserId(IN p_procedure VARCHAR(32), IN p_userId TEXT)
    NO SQL
BEGIN
    IF p_userId IS NULL OR NOT (p_userId COLLATE utf8mb4_bin REGEXP
            '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$') THEN
        CALL RankRefuse(p_procedure, 'user id must be a lower-case hyphenated GUID');
    END IF;
END //

-- A nickname is stored as the text it is, so quotes, semicolons and any
-- script are fine; what is refused is what cannot be shown in a rank row:
-- nothing but spaces, more than 32 characters, or control characters.
CREATE OR REPLACE PROCEDURE RankCheckNickname(IN p_procedure VARCHAR(32), IN p_nickname TEXT)
    NO SQL
BEGIN
    IF p_nickname IS NULL OR TRIM(p_nickname) = '' THEN
        CALL RankRefuse(p_procedure, 'nickname must not be empty');
    ELSEIF CHAR_LENGTH(p_nickname) > 32 THEN
        CALL RankRefuse(p_procedure, 'nickname must be at most 32 characters');
    ELSEIF p_nickname REGEXP '[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]' THEN
        CALL RankRefuse(p_procedure, 'nickname must not contain control characters');
    END IF;
END //

-- The top rows of this year's week, world-wide, best first by the sort key.
-- Ties: the earlier time the figure was reached, then the user id. The sort
-- key, compared exactly (case and trailing spaces count), chooses between
-- two fixed statements; it is never part of the SQL text. At most 500 rows
-- come back whatever the top count.
CREATE OR REPLACE PROCEDURE GetRankData(IN p_week INT, IN p_topCount INT, IN p_sortKey TEXT)
    READS SQL DATA
BEGIN
    DECLARE v_year SMALLINT;
    DECLARE v_top INT;
    CALL RankCheckWeek('GetRankData', p_week);
    CALL RankCheckTopCount('GetRankData', p_topCount);
    SET v_year = RankWeekYear(p_week);
    SET v_top = LEAST(p_topCount, 500);
    IF p_sortKey COLLATE utf8mb4_nopad_bin = 'BlocksInWeek' THEN
        SELECT UserId, Country, Nickname, Level, Blocks, BlocksInWeek
        FROM WeekRank FORCE INDEX (WeekBlocks)
        WHERE RankYear = v_year AND RankWeek = p_week
        ORDER BY BlocksInWeek DESC, BlocksInWeekReachedAt, UserId
        LIMIT v_top;
    ELSEIF p_sortKey COLLATE utf8mb4_nopad_bin = 'Level' THEN
        SELECT UserId, Country, Nickname, Level, Blocks, BlocksInWeek
        FROM WeekRank FORCE INDEX (WeekLevel)
        WHERE RankYear = v_year AND RankWeek = p_week
        ORDER BY Level DESC, LevelReachedAt, UserId
        LIMIT v_top;
    ELSE
        CALL RankRefuse('GetRankData', 'sort key must be BlocksInWeek or Level');
    END IF;
END //

-- The same for the players of one country.
CREATE OR REPLACE PROCEDURE GetRankDataWithCountry(IN p_week INT, IN p_country TEXT,
                                                   IN p_topCount INT, IN p_sortKey TEXT)
    READS SQL DATA
BEGIN
    DECLARE v_year SMALLINT;
    DECLARE v_top INT;
    DECLARE v_country CHAR(3) CHARACTER SET ascii COLLATE ascii_bin;
    CALL RankCheckWeek('GetRankDataWithCountry', p_week);
    CALL RankCheckCountry('GetRankDataWithCountry', p_country);
    CALL RankCheckTopCount('GetRankDataWithCountry', p_topCount);
    SET v_year = RankWeekYear(p_week);
    SET v_top = LEAST(p_topCount, 500);
    SET v_country = p_country;
    IF p_sortKey COLLATE utf8mb4_nopad_bin = 'BlocksInWeek' THEN
        SELECT UserId, Country, Nickname, Level, Blocks, BlocksInWeek
        FROM WeekRank FORCE INDEX (WeekCountryBlocks)
        WHERE RankYear = v_year AND RankWeek = p_week AND Country = v_country
        ORDER BY BlocksInWeek DESC, BlocksInWeekReachedAt, UserId
        LIMIT v_top;
    ELSEIF p_sortKey COLLATE utf8mb4_nopad_bin = 'Level' THEN
        SELECT UserId, Country, Nickname, Level, Blocks, BlocksInWeek
        FROM WeekRank FORCE INDEX (WeekCountryLevel)
        WHERE RankYear = v_year AND RankWeek = p_week AND Country = v_country
        ORDER BY Level DESC, LevelReachedAt, UserId
        LIMIT v_top;
    ELSE
        CALL RankRefuse('GetRankDataWithCountry', 'sort key must be BlocksInWeek or Level');
    END IF;
END //

-- Renames the player in every row the player has, found through the user
-- index. A player without rows is not an error: the nickname also travels
-- with the next row write.
CREATE OR REPLACE PROCEDURE UpdateNickname(IN p_nickname TEXT, IN p_userId TEXT)
    MODIFIES SQL DATA
BEGIN
    DECLARE v_attempt INT DEFAULT 0;
    DECLARE v_deadlocked BOOLEAN DEFAULT FALSE;
    DECLARE v_nickname VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
    DECLARE v_userId CHAR(36) CHARACTER SET ascii COLLATE ascii_bin;
    CALL RankCheckNickname('UpdateNickname', p_nickname);
    CALL RankCheckUserId('UpdateNickname', p_userId);
    SET v_nickname = p_nickname, v_userId = p_userId;
    -- The rename locks the player's entries of the user index, and the gap
    -- beside them, which another player's first row of a week may be filling
    -- at the same moment; a deadlocked rename is tried again, as a write is.
    rename_loop: LOOP
        SET v_deadlocked = FALSE;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213 SET v_deadlocked = TRUE;
            UPDATE WeekRank SET Nickname = v_nickname, UpdatedAt = NOW(6) WHERE UserId = v_userId;
        END;
        IF NOT v_deadlocked THEN
            LEAVE rename_loop;
        END IF;
        SET v_attempt = v_attempt + 1;
        IF v_attempt >= 5 THEN
            CALL RankRefuse('UpdateNickname', 'the rename kept meeting other writes; try again later');
        END IF;
        DO SLEEP(0.01 * v_attempt);
    END LOOP;
END //

-- Creates the player's row for this year's week or updates it. Totals are
-- what the device has counted; the server only refuses what no honest device
-- sends: negative totals, more blocks this week than over all time, or any
-- figure lower than the one already stored for the week.
CREATE OR REPLACE PROCEDURE InsertOrUpdateRank(IN p_userId TEXT, IN p_country TEXT,
                                               IN p_nickname TEXT, IN p_level INT,
                                               IN p_blocks INT, IN p_blocksInWeek INT,
                                               IN p_week INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE v_year SMALLINT;
    DECLARE v_now DATETIME(6) DEFAULT NOW(6);
    DECLARE v_level INT DEFAULT NULL;
    DECLARE v_blocks INT DEFAULT NULL;
    DECLARE v_blocksInWeek INT DEFAULT NULL;
    DECLARE v_attempt INT DEFAULT 0;
    DECLARE v_deadlocked BOOLEAN DEFAULT FALSE;
    DECLARE v_userId CHAR(36) CHARACTER SET ascii COLLATE ascii_bin;
    DECLARE v_country CHAR(3) CHARACTER SET ascii COLLATE ascii_bin;
    DECLARE v_nickname VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL RankCheckUserId('InsertOrUpdateRank', p_userId);
    CALL RankCheckCountry('InsertOrUpdateRank', p_country);
    CALL RankCheckNickname('InsertOrUpdateRank', p_nickname);
    CALL RankCheckWeek('InsertOrUpdateRank', p_week);
    IF p_level IS NULL OR p_blocks IS NULL OR p_blocksInWeek IS NULL
            OR p_level < 0 OR p_blocks < 0 OR p_blocksInWeek < 0 THEN
        CALL RankRefuse('InsertOrUpdateRank', 'level and block totals must be zero or more');
    END IF;
    IF p_blocksInWeek > p_blocks THEN
        CALL RankRefuse('InsertOrUpdateRank', 'blocks in week must not exceed all-time blocks');
    END IF;
    SET v_year = RankWeekYear(p_week);
    SET v_userId = p_userId, v_country = p_country, v_nickname = p_nickname;

    -- Two players writing their first row of a week into the same index gap
    -- can deadlock; the server then rolls one back. That write is tried
    -- again (a few times, a little later each time) instead of failing the
    -- player's exchange.
    write_loop: LOOP
        SET v_deadlocked = FALSE;
        SET v_level = NULL, v_blocks = NULL, v_blocksInWeek = NULL;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213
            BEGIN
                ROLLBACK;
                SET v_deadlocked = TRUE;
            END;
            START TRANSACTION;
            -- Both statements go to the player's one row by the primary key.
            -- Left to itself the optimizer may take the user index for the
            -- update (it also covers the week), which locks entries and gaps
            -- of that index that other players' first rows and renames need.
            SELECT Level, Blocks, BlocksInWeek INTO v_level, v_blocks, v_blocksInWeek
            FROM WeekRank FORCE INDEX (PRIMARY)
            WHERE RankYear = v_year AND RankWeek = p_week AND UserId = v_userId
            FOR UPDATE;
            IF v_level IS NULL THEN
                INSERT INTO WeekRank (RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks,
                                      BlocksInWeek, LevelReachedAt, BlocksInWeekReachedAt, UpdatedAt)
                VALUES (v_year, p_week, v_userId, v_country, v_nickname, p_level, p_blocks,
                        p_blocksInWeek, v_now, v_now, v_now);
            ELSE
                IF p_level < v_level OR p_blocks < v_blocks OR p_blocksInWeek < v_blocksInWeek THEN
                    CALL RankRefuse('InsertOrUpdateRank', 'level and block totals must not go down');
                END IF;
                UPDATE WeekRank FORCE INDEX (PRIMARY)
                SET Country = v_country,
                    Nickname = v_nickname,
                    LevelReachedAt = IF(p_level > Level, v_now, LevelReachedAt),
                    BlocksInWeekReachedAt = IF(p_blocksInWeek > BlocksInWeek, v_now, BlocksInWeekReachedAt),
                    Level = p_level,
                    Blocks = p_blocks,
                    BlocksInWeek = p_blocksInWeek,
                    UpdatedAt = v_now
                WHERE RankYear = v_year AND RankWeek = p_week AND UserId = v_userId;
            END IF;
            COMMIT;
        END;
        IF NOT v_deadlocked THEN
            LEAVE write_loop;
        END IF;
        SET v_attempt = v_attempt + 1;
        IF v_attempt >= 5 THEN
            CALL RankRefuse('InsertOrUpdateRank', 'the write kept meeting other writes; try again later');
        END IF;
        DO SLEEP(0.01 * v_attempt);
    END LOOP;
END //

DELIMITER ;

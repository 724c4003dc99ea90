-- SPDX-License-Identifier: GPL-3.0-or-later
-- The class server's schema, version 1: what 星橋字塾's machines deliver, who may deliver and
-- read it, and the day totals a teacher's class view reads. Everything lies in the schema quarb16.
--
-- `quarb16 --create-class-server` applies it in one transaction, and not at all when the server
-- already has this version. By hand, as a role that may create schemas and roles:
--     psql --single-transaction -v ON_ERROR_STOP=1 -d DATABASE -f class-server.sql
-- Every statement leaves what is already there as it is, so applying it twice changes nothing;
-- a server whose schema comes from a later program is refused before anything is touched.

DO $$
DECLARE
    found integer;
BEGIN
    IF to_regprocedure('quarb16.server_version()') IS NOT NULL THEN
        EXECUTE 'SELECT quarb16.server_version()' INTO found;
        IF found > 1 THEN
            RAISE EXCEPTION 'the class server''s schema is version %, newer than this program''s 1', found
                USING ERRCODE = 'object_not_in_prerequisite_state';
        END IF;
    END IF;
END
$$;

-- What is there already is passed over without a notice for each object.
SET client_min_messages = warning;

-- The two kinds of login, as group roles: a machine's login is a member of quarb16_machine, a
-- teacher's of quarb16_teacher. Neither group logs in itself.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quarb16_machine') THEN
        CREATE ROLE quarb16_machine NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quarb16_teacher') THEN
        CREATE ROLE quarb16_teacher NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS quarb16;
REVOKE ALL ON SCHEMA quarb16 FROM PUBLIC;
GRANT USAGE ON SCHEMA quarb16 TO PUBLIC;

-- Which classes a login (or a group it is in) delivers for; '*' is every class, for a school
-- whose machines all share one login.
CREATE TABLE IF NOT EXISTS quarb16.class_machines (
    role_name name NOT NULL,
    class_name text NOT NULL,
    PRIMARY KEY (role_name, class_name)
);
-- Which classes a teacher's login (or a group it is in) reads.
CREATE TABLE IF NOT EXISTS quarb16.class_teachers (
    role_name name NOT NULL,
    class_name text NOT NULL,
    PRIMARY KEY (role_name, class_name)
);

-- What a machine delivers. Each row carries the id the machine gave it, so a row delivered again
-- (after a lost reply, a restart) is the same row and goes in once: machines add rows with
-- INSERT ... ON CONFLICT DO NOTHING. Naming the key, ON CONFLICT (row_id), would need a right to
-- read row_id, and with it a policy that lets the machine read rows, which it must not. A batch
-- goes as one statement per table with its rows in row_id order: two machines sending the same
-- rows, or the same pupil's, then take the keys and the totals below in one order.
CREATE TABLE IF NOT EXISTS quarb16.answers (
    row_id uuid PRIMARY KEY,
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    machine text NOT NULL,
    delivered_at timestamptz NOT NULL DEFAULT now(),
    at timestamptz NOT NULL,
    exercise integer NOT NULL,
    character text NOT NULL,
    code text NOT NULL,
    typed text NOT NULL,
    attempt integer NOT NULL,
    correct boolean NOT NULL,
    hints integer NOT NULL,
    gave_up boolean NOT NULL,
    work_ms integer
);
CREATE TABLE IF NOT EXISTS quarb16.score_sheets (
    row_id uuid PRIMARY KEY,
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    machine text NOT NULL,
    delivered_at timestamptz NOT NULL DEFAULT now(),
    at timestamptz NOT NULL,
    exercise integer NOT NULL,
    tried integer NOT NULL,
    correct integer NOT NULL,
    given_up integer NOT NULL,
    limit_minutes integer NOT NULL,
    seconds_used integer
);
CREATE TABLE IF NOT EXISTS quarb16.quiz_games (
    row_id uuid PRIMARY KEY,
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    machine text NOT NULL,
    delivered_at timestamptz NOT NULL DEFAULT now(),
    at timestamptz NOT NULL,
    level integer NOT NULL,
    result text NOT NULL,
    correct integer NOT NULL,
    questions integer NOT NULL,
    duration_ms bigint NOT NULL
);
CREATE TABLE IF NOT EXISTS quarb16.article_reports (
    row_id uuid PRIMARY KEY,
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    machine text NOT NULL,
    delivered_at timestamptz NOT NULL DEFAULT now(),
    at timestamptz NOT NULL,
    passage integer NOT NULL,
    chars integer NOT NULL,
    correct integer NOT NULL,
    missed integer NOT NULL,
    wrong integer NOT NULL,
    limit_minutes integer NOT NULL,
    seconds_used integer,
    typing_ms bigint
);
-- A teacher reads one class's rows in time order, a pupil's too.
CREATE INDEX IF NOT EXISTS answers_class_at ON quarb16.answers (class_name, at);
CREATE INDEX IF NOT EXISTS answers_pupil_at ON quarb16.answers (class_name, pupil_number, pupil_name, at);
CREATE INDEX IF NOT EXISTS score_sheets_class_at ON quarb16.score_sheets (class_name, at);
CREATE INDEX IF NOT EXISTS quiz_games_class_at ON quarb16.quiz_games (class_name, at);
CREATE INDEX IF NOT EXISTS article_reports_class_at ON quarb16.article_reports (class_name, at);

-- Totals a teacher's class view reads instead of the answers, kept as answers arrive.
-- questions: first tries (attempt 1); known: first tries right without a hint and not given up.
CREATE TABLE IF NOT EXISTS quarb16.pupil_days (
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    day date NOT NULL,
    exercise integer NOT NULL,
    answers integer NOT NULL DEFAULT 0,
    questions integer NOT NULL DEFAULT 0,
    known integer NOT NULL DEFAULT 0,
    work_ms bigint NOT NULL DEFAULT 0,
    last_at timestamptz NOT NULL,
    PRIMARY KEY (class_name, pupil_number, pupil_name, day, exercise)
);
CREATE INDEX IF NOT EXISTS pupil_days_class_day ON quarb16.pupil_days (class_name, day);
-- First tries that were not known, per character and code.
CREATE TABLE IF NOT EXISTS quarb16.pupil_misses (
    class_name text NOT NULL,
    pupil_number text NOT NULL,
    pupil_name text NOT NULL,
    character text NOT NULL,
    code text NOT NULL,
    misses integer NOT NULL DEFAULT 0,
    last_miss timestamptz NOT NULL,
    PRIMARY KEY (class_name, pupil_number, pupil_name, character, code)
);

-- A teacher's lists for a class, which the class's machines take as their teacher's lists.
CREATE TABLE IF NOT EXISTS quarb16.class_lists (
    class_name text NOT NULL,
    title text NOT NULL,
    items text NOT NULL,
    made_by name NOT NULL DEFAULT session_user,
    made_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (class_name, title)
);

-- Whether the login may deliver rows of a class. It reads class_machines, which the machines
-- cannot, so it runs with its owner's rights; the login is session_user, the role the machine
-- connected as, since current_user here is the owner. A row naming a role that is gone counts for
-- nobody.
CREATE OR REPLACE FUNCTION quarb16.may_deliver(class text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT EXISTS (
        SELECT 1 FROM quarb16.class_machines m JOIN pg_roles r ON r.rolname = m.role_name
        WHERE (m.class_name = class OR m.class_name = '*')
          AND pg_has_role(session_user, r.oid, 'MEMBER'))
$$;

-- The classes the login teaches, as one array: a policy compares with it once per query, not
-- once per row, so a class's rows are found through their index.
CREATE OR REPLACE FUNCTION quarb16.taught_classes() RETURNS text[]
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce(array_agg(DISTINCT t.class_name), '{}')
    FROM quarb16.class_teachers t JOIN pg_roles r ON r.rolname = t.role_name
    WHERE pg_has_role(session_user, r.oid, 'MEMBER')
$$;

-- The lists of a class, for a machine that delivers for it (and for nobody else).
CREATE OR REPLACE FUNCTION quarb16.lists_for(class text)
    RETURNS TABLE (title text, items text, made_by name, made_at timestamptz)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT l.title, l.items, l.made_by, l.made_at
    FROM quarb16.class_lists l
    WHERE l.class_name = class AND quarb16.may_deliver(class)
    ORDER BY l.title
$$;

-- Keeps pupil_days and pupil_misses with each statement's new answers. A row skipped by
-- ON CONFLICT DO NOTHING is not among them, so a row delivered twice counts once. The keys are
-- taken in order, so two machines adding to one pupil's totals at once wait for each other
-- instead of deadlocking. The day is the server's: the zone is fixed when the schema is made.
CREATE OR REPLACE FUNCTION quarb16.add_to_summaries() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    SET TimeZone FROM CURRENT
AS $$
BEGIN
    INSERT INTO quarb16.pupil_days AS d
        (class_name, pupil_number, pupil_name, day, exercise, answers, questions, known, work_ms, last_at)
    SELECT n.class_name, n.pupil_number, n.pupil_name, n.at::date, n.exercise,
           count(*),
           count(*) FILTER (WHERE n.attempt = 1),
           count(*) FILTER (WHERE n.attempt = 1 AND n.correct AND n.hints = 0 AND NOT n.gave_up),
           coalesce(sum(n.work_ms), 0),
           max(n.at)
    FROM new_answers n
    GROUP BY 1, 2, 3, 4, 5
    ORDER BY 1, 2, 3, 4, 5
    ON CONFLICT (class_name, pupil_number, pupil_name, day, exercise) DO UPDATE SET
        answers = d.answers + excluded.answers,
        questions = d.questions + excluded.questions,
        known = d.known + excluded.known,
        work_ms = d.work_ms + excluded.work_ms,
        last_at = greatest(d.last_at, excluded.last_at);

    INSERT INTO quarb16.pupil_misses AS m
        (class_name, pupil_number, pupil_name, character, code, misses, last_miss)
    SELECT n.class_name, n.pupil_number, n.pupil_name, n.character, n.code, count(*), max(n.at)
    FROM new_answers n
    WHERE n.attempt = 1 AND NOT (n.correct AND n.hints = 0 AND NOT n.gave_up)
    GROUP BY 1, 2, 3, 4, 5
    ORDER BY 1, 2, 3, 4, 5
    ON CONFLICT (class_name, pupil_number, pupil_name, character, code) DO UPDATE SET
        misses = m.misses + excluded.misses,
        last_miss = greatest(m.last_miss, excluded.last_miss);
    RETURN NULL;
END
$$;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_trigger
                   WHERE tgname = 'answers_summaries' AND tgrelid = 'quarb16.answers'::regclass) THEN
        CREATE TRIGGER answers_summaries AFTER INSERT ON quarb16.answers
            REFERENCING NEW TABLE AS new_answers
            FOR EACH STATEMENT EXECUTE FUNCTION quarb16.add_to_summaries();
    END IF;
END
$$;

-- The version the machines check before they deliver; a later program raises it.
CREATE OR REPLACE FUNCTION quarb16.server_version() RETURNS integer
    LANGUAGE sql IMMUTABLE
AS $$ SELECT 1 $$;

-- Rights. Functions run for everyone unless taken back, so the ones with their owner's rights
-- are given only to who needs them.
REVOKE ALL ON FUNCTION quarb16.may_deliver(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION quarb16.taught_classes() FROM PUBLIC;
REVOKE ALL ON FUNCTION quarb16.lists_for(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION quarb16.add_to_summaries() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION quarb16.server_version() TO PUBLIC;
GRANT EXECUTE ON FUNCTION quarb16.may_deliver(text) TO quarb16_machine, quarb16_teacher;
GRANT EXECUTE ON FUNCTION quarb16.taught_classes() TO quarb16_teacher;
GRANT EXECUTE ON FUNCTION quarb16.lists_for(text) TO quarb16_machine;

-- Machines add rows and read nothing; teachers read their classes' rows and keep their lists.
GRANT INSERT ON quarb16.answers, quarb16.score_sheets, quarb16.quiz_games, quarb16.article_reports
    TO quarb16_machine;
GRANT SELECT ON quarb16.answers, quarb16.score_sheets, quarb16.quiz_games, quarb16.article_reports,
                quarb16.pupil_days, quarb16.pupil_misses
    TO quarb16_teacher;
GRANT SELECT, INSERT, UPDATE, DELETE ON quarb16.class_lists TO quarb16_teacher;

DO $$
DECLARE
    delivered text;
BEGIN
    FOREACH delivered IN ARRAY ARRAY['answers', 'score_sheets', 'quiz_games', 'article_reports'] LOOP
        EXECUTE format('ALTER TABLE quarb16.%I ENABLE ROW LEVEL SECURITY', delivered);
        IF NOT EXISTS (SELECT 1 FROM pg_policies WHERE schemaname = 'quarb16' AND tablename = delivered
                                                   AND policyname = 'machine_delivers') THEN
            EXECUTE format('CREATE POLICY machine_delivers ON quarb16.%I FOR INSERT TO quarb16_machine '
                           'WITH CHECK (quarb16.may_deliver(class_name))', delivered);
        END IF;
    END LOOP;
    FOREACH delivered IN ARRAY ARRAY['answers', 'score_sheets', 'quiz_games', 'article_reports',
                                     'pupil_days', 'pupil_misses', 'class_lists'] LOOP
        EXECUTE format('ALTER TABLE quarb16.%I ENABLE ROW LEVEL SECURITY', delivered);
        IF NOT EXISTS (SELECT 1 FROM pg_policies WHERE schemaname = 'quarb16' AND tablename = delivered
                                                   AND policyname = 'teacher_reads') THEN
            EXECUTE format('CREATE POLICY teacher_reads ON quarb16.%I FOR ALL TO quarb16_teacher '
                           'USING (class_name = ANY ((SELECT quarb16.taught_classes())::text[])) '
                           'WITH CHECK (class_name = ANY ((SELECT quarb16.taught_classes())::text[]))', delivered);
        END IF;
    END LOOP;
END
$$;
